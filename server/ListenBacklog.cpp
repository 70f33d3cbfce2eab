#include "ListenBacklog.h"

#include <sys/socket.h>

#include <httplib.h>

namespace gameserver {

ListenBacklog::ListenBacklog(httplib::Server& server) {
    server.set_socket_options([socket = mSocket](int fd) {
        httplib::default_socket_options(fd);
        *socket = fd;
    });
}

void ListenBacklog::widen() const {
    // Listening again on a listening socket only changes its backlog; SOMAXCONN is the most the
    // system takes.
    if (*mSocket >= 0) ::listen(*mSocket, SOMAXCONN);
}

} // namespace gameserver
