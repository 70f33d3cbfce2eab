// Every text the item book and its item card show.
#pragma once

namespace book_texts {

// The tool bar's title before the first page is set.
inline constexpr const char* kFirstDungeonTitle = "タルトの森";
inline constexpr const char* kUnknownItemName = "?????";
inline constexpr const char* kCompletionRate = "%u%%";
inline constexpr const char* kSalesProgress = "%u/%u";

inline constexpr const char* kCardSellCount = "販売数 %uコ";
inline constexpr const char* kCardPrice = "%uG";
inline constexpr const char* kCardComplete = "COMPLETE";
inline constexpr const char* kCardInitialPrice = "9900G";
inline constexpr const char* kCardInitialProgress = "0/0";

} // namespace book_texts
