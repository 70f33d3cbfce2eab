// What an endpoint answers: an HTTP status and a JSON body.
#pragma once

#include <string>

namespace gameserver {

struct EndpointReply {
    int status = 200;
    std::string body;
};

} // namespace gameserver
