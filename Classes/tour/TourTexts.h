// The Japanese the tour types and reads as a player would.
#pragma once

namespace tour_texts {

// The shop's name typed at the naming.
inline constexpr const char* kShopName = "まんぷく堂";

// The soldier list's button that sends the party off, found by its title as a player reads it.
inline constexpr const char* kDepartButtonTitle = "出発";

} // namespace tour_texts
