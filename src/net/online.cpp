// The system's online state for the online test (net/online.h).
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInformation>

#include "net/online.h"

namespace tirvolo {

namespace {

class SystemOnline final : public OnlineService {
public:
    bool IsOnline() override {
        if (!QCoreApplication::instance()) return true;
        if (!tried_) {
            tried_ = true;
            QNetworkInformation::loadDefaultBackend();
        }
        const QNetworkInformation* info = QNetworkInformation::instance();
        // No backend, or one that cannot tell: online, and the request itself
        // reports what fails.
        if (!info) return true;
        return info->reachability() != QNetworkInformation::Reachability::Disconnected;
    }

    bool IsOnlineFor(const QString& host) override {
        if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
        const QHostAddress address(host);
        if (!address.isNull() && address.isLoopback()) return true;
        return IsOnline();
    }

private:
    bool tried_ = false;
};

OnlineService* gOnline = nullptr;

}  // namespace

OnlineService& Online() {
    static SystemOnline real;
    return gOnline ? *gOnline : real;
}

void SetOnline(OnlineService* service) { gOnline = service; }

}  // namespace tirvolo
