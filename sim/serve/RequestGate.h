// Which requests the cockpit server lets in at all, before any route looks at them. A page of
// another site open in the same browser can reach a server on this machine: by a name of its own
// that resolves to 127.0.0.1 (DNS rebinding: the browser then sends that name as Host), by a
// WebSocket (which browsers open to any origin), or by a form post. So a server on the loopback
// address answers only requests that name it by a loopback Host, a WebSocket is opened only from
// the page's own origin, and an input is taken only with a JSON body (a browser sends that
// cross-site only after a preflight this server never grants).
#pragma once

#include <string_view>

namespace zsim::serve {

// `host`: a Host header. True for exactly `localhost`, a dotted-quad 127.x.y.z literal (each
// part a decimal number 0 to 255 without leading zeros) and `[::1]`, each with an optional
// `:port` (1 to 65535); `localhost` in any case.
bool LoopbackHost(std::string_view host);

// `origin`: the Origin header of a WebSocket upgrade, empty when there is none (a client that is
// no browser). A browser's must be the page's own: "http://" and the request's Host.
bool SameOrigin(std::string_view origin, std::string_view host);

// `contentType`: a Content-Type header. True when its media type is exactly application/json
// (in any case), with or without parameters ("application/json; charset=utf-8").
bool JsonContentType(std::string_view contentType);

// True when `address` (a --bind address) is on the loopback network.
bool LoopbackAddress(std::string_view address);

}  // namespace zsim::serve
