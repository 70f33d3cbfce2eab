/*
 * Sorts an errno value into its cause once, at construction, and keeps the number for the wording.
 */
#include "save/CSaveFailure.h"

#include <cerrno>
#include <cstring>

namespace {

CSaveFailure::nCause causeOf(int error) {
    switch (error) {
    case ENOSPC:
    // A used-up disk quota counts as a full disk.
    case EDQUOT:
        return CSaveFailure::nCause::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return CSaveFailure::nCause::kReadOnly;
    case ENOENT:
    case ENOTDIR:
        return CSaveFailure::nCause::kFolderMissing;
    default:
        return CSaveFailure::nCause::kOther;
    }
}

} // namespace

CSaveFailure::CSaveFailure(int error) : mError(error), mCause(causeOf(error)) {}

// The text may be overwritten by a later strerror call, so use or copy it at once.
const char* CSaveFailure::describe() const { return std::strerror(mError); }
