/*
 * Serves addresses from tables filled by build-time macros, with one bounds check shared by both
 * lists.
 */
#include "info/CInfoLinks.h"

#include <array>

namespace {
constexpr std::array<const char*, CInfoLinks::kStorePageCount> kStorePages{TROMELIA_STORE_PAGES};
constexpr std::array<const char*, CInfoLinks::kCreditSiteCount> kCreditSites{TROMELIA_CREDIT_SITES};

template <size_t N>
std::string linkAt(const std::array<const char*, N>& links, unsigned index) {
    // The index is unsigned, so one comparison is enough: with 5 links, 4 is the last one and 5
    // yields "".
    return index < links.size() ? links[index] : "";
}
} // namespace

std::string CInfoLinks::supportMail() { return TROMELIA_SUPPORT_MAIL; }

std::string CInfoLinks::storePage(unsigned index) { return linkAt(kStorePages, index); }

std::string CInfoLinks::creditSite(unsigned index) { return linkAt(kCreditSites, index); }
