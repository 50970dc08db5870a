// The online test: whether a request can be made at all. The real one asks
// the system's network information; tests install their own with SetOnline.
#pragma once

#include <QString>

namespace tirvolo {

class OnlineService {
public:
    virtual ~OnlineService() = default;
    // Whether the machine is online. Where the system cannot tell, it counts
    // as online and the request itself reports a failure.
    virtual bool IsOnline() = 0;
    // Whether a request to this host can be made: IsOnline(), except that the
    // system's service lets requests to this machine (loopback addresses)
    // through, as they need no network.
    virtual bool IsOnlineFor(const QString& host) {
        (void)host;
        return IsOnline();
    }
};

// The system's network information (src/net/online.cpp), so that tirvolo-cli
// has it without the window system, unless a test installed its own.
OnlineService& Online();
void SetOnline(OnlineService* service);  // nullptr: the system's state again

}  // namespace tirvolo
