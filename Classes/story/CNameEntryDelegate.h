// What the naming layer reports to the scene it stands in: a name taken for the shop, or a renaming
// given up.
#pragma once

class CNameEntryDelegate {
public:
    virtual ~CNameEntryDelegate() = default;

    virtual void onNameEntryFinished() = 0;
    virtual void onNameEntryCancelled() = 0;
};
