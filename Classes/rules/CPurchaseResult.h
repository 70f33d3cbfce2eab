// How a paid operation of the rules went, so that a window shows the refusal or the result and a
// repeated call can never pay twice for one decision.
#pragma once

enum class nPurchaseResult {
    kDone = 0,
    kNotEnoughMoney,
    kNotEnoughGems,
    kAlreadyRepaid,
    kAlreadyClaimed,
    kFeverRunning,
    // The daily targets are not all met yet.
    kTargetsNotMet,
    // The upgrade has reached its top; no repayment before the first story.
    kNotOffered,
};
