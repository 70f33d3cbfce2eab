// The HTTP library listens with a backlog of 5, built into it: a burst of players connecting at
// once (a server restart, the evening's logins) would see connections dropped and their requests
// fail. This keeps hold of the listening socket as the library makes it and, once bound, listens
// on it again with the system's largest backlog.
#pragma once

#include <memory>

namespace httplib {
class Server;
}

namespace gameserver {

class ListenBacklog final {
public:
    // Installs itself as `server`'s socket options (the library's own defaults kept).
    explicit ListenBacklog(httplib::Server& server);

    // Once the server is bound.
    void widen() const;

private:
    std::shared_ptr<int> mSocket = std::make_shared<int>(-1);
};

} // namespace gameserver
