// What each of the story family's layers tells the scene it stands in: its part has been read to
// the end (the opening's three texts, a name taken or a renaming given up, a story's last line).
// Where the game goes next is the scene's to say, so no layer names another screen.
#pragma once

class CStoryDelegate {
public:
    virtual ~CStoryDelegate() = default;

    // True once the scene has moved on; false leaves the layer where it is, to be asked again.
    virtual bool onPartRead() = 0;
};
