// The addresses the info screens open, fixed when the game is built.
#pragma once

#include <string>
#include <vector>

class CInfoLinks final {
public:
    static constexpr unsigned kStorePageCount = 5;
    static constexpr unsigned kCreditSiteCount = 7;

    CInfoLinks() = delete;

    static std::string supportMail();
    // The store pages of the other apps: five, or none when the build names none (the menu then
    // shows no other apps).
    static const std::vector<std::string>& storePages();
    // The store page of another app, 0 to 4; "" outside.
    static std::string storePage(unsigned index);
    // Tests stand in for a build that names these pages; nullptr goes back to the build's.
    static void useStorePages(const std::vector<std::string>* pages);
    // The site of an outside part of the credits, 0 to 6; "" outside.
    static std::string creditSite(unsigned index);
};
