/*
 * Hands out the addresses set by macros at build time; an index out of range gives an empty string
 * instead of a read past the end.
 */
#include "info/CInfoLinks.h"

#include <array>

namespace {
const std::vector<std::string> kBuiltStorePages{TROMELIA_STORE_PAGES};
constexpr std::array<const char*, CInfoLinks::kCreditSiteCount> kCreditSites{TROMELIA_CREDIT_SITES};

const std::vector<std::string>*& storePagesInUse() {
    static const std::vector<std::string>* pages = &kBuiltStorePages;
    return pages;
}
} // namespace

std::string CInfoLinks::supportMail() { return TROMELIA_SUPPORT_MAIL; }

const std::vector<std::string>& CInfoLinks::storePages() { return *storePagesInUse(); }

std::string CInfoLinks::storePage(unsigned index) { return index < storePages().size() ? storePages()[index] : ""; }

// Keeps the pointer, not a copy: the caller's vector must stay alive until another call replaces
// it.
void CInfoLinks::useStorePages(const std::vector<std::string>* pages) {
    storePagesInUse() = pages ? pages : &kBuiltStorePages;
}

std::string CInfoLinks::creditSite(unsigned index) { return index < kCreditSites.size() ? kCreditSites[index] : ""; }
