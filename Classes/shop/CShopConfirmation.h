// The butler's yes-or-no question before a payment. While one question is open no other can be
// asked: the open talk window already takes every tap, and this holds even where a window asks
// without a tap, so one decision never queues two payments.
#pragma once

#include <functional>
#include <string>

class CShopConfirmation final {
public:
    using Answer = std::function<void()>;

    bool isPending() const { return mPending; }
    // Opens the talk window with the question, the cancel button and the action button; yes runs
    // once when the action button is pressed. False when a question is already open or the window
    // could not be made.
    bool ask(const std::string& question, const char* actionTitle, Answer yes);

private:
    bool mPending = false;
};
