/*
 * Turns a waiting save failure into one sentence for the talk window: showIfDue() asks the save
 * data for a failure, and messageFor() sets the text for its cause into the common format.
 */
#include "widgets/CSaveFailureNotice.h"

#include "engine/base/Format.h"
#include "flow/FlowTexts.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CTalkWindow.h"

namespace {

const char* reasonFor(CSaveFailure::nCause cause) {
    switch (cause) {
    case CSaveFailure::nCause::kDiskFull:
        return flow_texts::kSaveFailedDiskFull;
    case CSaveFailure::nCause::kReadOnly:
        return flow_texts::kSaveFailedReadOnly;
    case CSaveFailure::nCause::kFolderMissing:
        return flow_texts::kSaveFailedFolderMissing;
    // Shares the fallback after the switch, which also serves a value outside the enum.
    case CSaveFailure::nCause::kOther:
        break;
    }
    return flow_texts::kSaveFailedOther;
}

} // namespace

std::string CSaveFailureNotice::messageFor(const CSaveFailure& failure) {
    return engine::format(flow_texts::kSaveFailedFormat, reasonFor(failure.cause()));
}

bool CSaveFailureNotice::showIfDue() {
    const std::optional<CSaveFailure> failure = Savedata()->takeSaveFailureToTell();
    if (!failure) return false;
    // The temporary string lasts until this statement ends, and by then the window has copied it
    // into its pages.
    ShowMessage(messageFor(*failure).c_str());
    return true;
}
