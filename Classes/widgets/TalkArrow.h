// The blinking arrow under the butler's words that asks for a tap: the talk window's and the story
// stage's arrow blink alike.
#pragma once

namespace engine {
class Sprite;
}

// Alternates the arrow's two pictures, 0.3 s each, for as long as it lives. A null arrow is left alone.
void startTalkArrowBlink(engine::Sprite* arrow);
