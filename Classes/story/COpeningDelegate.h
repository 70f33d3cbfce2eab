// What the opening's layer reports to the scene it stands in: the butler's texts read to the end.
#pragma once

class COpeningDelegate {
public:
    virtual ~COpeningDelegate() = default;

    virtual void onTextsDismissed() = 0;
};
