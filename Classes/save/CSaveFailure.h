// Why a save did not reach the disk, sorted into the few causes a player can act on: a full disk,
// a data folder that cannot be written, a data folder that is gone, anything else.
#pragma once

class CSaveFailure {
public:
    enum class nCause { kDiskFull, kReadOnly, kFolderMissing, kOther };

    // From the errno of the failed write.
    explicit CSaveFailure(int error);

    nCause cause() const { return mCause; }
    int error() const { return mError; }
    // The system's words for the error, for the log and the terminal.
    const char* describe() const;

private:
    int mError;
    nCause mCause;
};
