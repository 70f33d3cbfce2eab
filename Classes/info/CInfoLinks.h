// The addresses the info screens open, fixed when the game is built.
#pragma once

#include <string>

class CInfoLinks final {
public:
    static constexpr unsigned kStorePageCount = 5;
    static constexpr unsigned kCreditSiteCount = 6;

    CInfoLinks() = delete;

    static std::string supportMail();
    // The store page of another app, 0 to 4; "" outside.
    static std::string storePage(unsigned index);
    // The site of an outside part of the credits, 0 to 5; "" outside.
    static std::string creditSite(unsigned index);
};
