// Stand-ins for the online test and the browser, installed for the length of
// a test and removed again by their destructors.
#pragma once

#include <QString>
#include <vector>

#include "app/platform.h"

namespace tirvolo::testing {

// The machine's online state as the test says; every host counts the same.
class FakeOnline : public OnlineService {
public:
    explicit FakeOnline(bool online = true) : online(online) { SetOnline(this); }
    ~FakeOnline() override { SetOnline(nullptr); }
    bool online;
    int asked = 0;
    bool IsOnline() override {
        ++asked;
        return online;
    }
};

// Records the addresses it is asked to open.
class FakeBrowser : public BrowserService {
public:
    FakeBrowser() { SetBrowser(this); }
    ~FakeBrowser() override { SetBrowser(nullptr); }
    std::vector<QString> opened;
    bool OpenUrl(const QString& address) override {
        opened.push_back(address);
        return true;
    }
};

}  // namespace tirvolo::testing
