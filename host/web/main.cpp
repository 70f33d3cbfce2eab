// The browser's executable: installs the browser's host and hands the game to the page's frames.
// Everything the page keeps running lives as long as the page, so it is made once and never freed.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/WebRunner.h"
#include "host/CGameIdentity.h"
#include "host/CHouseBanner.h"
#include "host/web/CWebHost.h"
#include "platform/CPlatformUtility.h"
#include "root/CGameApplication.h"
#include "server/CServerSettings.h"

namespace {

// The page's "?server=" for tests, as the desktop's --server: honoured only for an address on this
// machine's loopback, so that a link handed to a player can never send the player's id elsewhere.
EM_JS(char*, loopbackServerOfPage, (), {
    const asked = new URLSearchParams(location.search).get("server") || "";
    const loopback = /^http:[/][/](127[.][0-9]+[.][0-9]+[.][0-9]+|localhost|[[]::1[]])(:[0-9]+)?$/;
    return stringToNewUTF8(loopback.test(asked) ? asked : "");
});

std::string serverOfPage() {
    char* url = loopbackServerOfPage();
    std::string taken = url ? url : "";
    std::free(url);
    return taken;
}

} // namespace

int main() {
    CGameIdentity::install();
    auto owned = std::make_unique<CWebHost>();
    CWebHost* host = owned.get();
    CPlatformUtility::setHost(std::move(owned));
    CServerSettings::setServerUrlOverride(serverOfPage());

    auto* banner = new CHouseBanner();
    auto* run = new engine::RunOptions();
    run->windowTitle = CGameIdentity::kWindowTitle;
    run->drawOverlay = [host, banner](engine::Renderer& renderer) {
        if (host->isAdShown()) banner->draw(renderer);
    };
    engine::WebRunner::run(*new CGameApplication(), *run);
    return 0;
}
