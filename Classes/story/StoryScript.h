// The stories the butler tells, by story number: 0 when the shop opens, then one after each
// repayment of the debt. Each story is its lines in order; see StoryTexts.h for the placeholders.
#pragma once

#include <string>
#include <vector>

using StoryLines = std::vector<std::string>;

// Built on the first call and kept for the rest of the process.
const std::vector<StoryLines>& getStories();

// The line as the player reads it: every "<name>" becomes the shop's name and every "<norm>" the
// repayment amount with its "G".
std::string fillStoryLine(const std::string& line, const std::string& shopName, unsigned nextRepayment);
