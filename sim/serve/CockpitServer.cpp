// Every member of Impl but the inbox and the counts is the I/O thread's alone (see the header);
// the simulation thread's hand-overs reach it through net::post.
#include "sim/serve/CockpitServer.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <unordered_set>

#include "sim/serve/RequestGate.h"
#include "sim/serve/WebFiles.h"

namespace zsim::serve {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;

// A message as sent: one text shared by every connection it goes to.
using Text = std::shared_ptr<const std::string>;

// The 2001st transmission pushes out the first, and a transmission that has left the log can no
// longer be spoken, since Clip looks up its call there; a clip already made can still be served.
constexpr std::size_t kLogKept = 2000;  // radio log entries a new page is sent first
constexpr std::size_t kClipsKept = 16;  // spoken clips kept for the tabs that ask again
// ReadHeader sets this on each parser; a longer request header ends in Failed with header_limit
// and is answered 431.
constexpr std::size_t kHeaderLimit = 8 * 1024;
constexpr std::size_t kRefusingAtOnce = 64;  // 503s still being written; beyond, just closed
constexpr auto kRefusalLinger = std::chrono::seconds(1);

// The view borrows the characters of s, so it must not outlive the request whose field it shows.
std::string_view View(beast::string_view s) {
    return {s.data(), s.size()};
}

Text Share(std::string s) {
    return std::make_shared<const std::string>(std::move(s));
}

// Compact output on one line. With the replace handler, text that is not valid UTF-8 gets
// replacement characters; nlohmann's default handler would throw here, on the I/O thread, for a
// bad byte in a message.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ErrorJson(const std::string& message) {
    return Dump({{"error", message}});
}

using Response = http::response<http::string_body>;

// Cache-Control no-store goes on every answer because the same path gives different content as the
// run moves on, /api/state for one. Write fills in Content-Length and the keep-alive choice later,
// so a Response from here is not yet ready to send.
Response Answer(http::status status, std::string body, const char* type, unsigned version) {
    Response res{status, version};
    res.set(http::field::content_type, type);
    res.set("X-Content-Type-Options", "nosniff");
    res.set(http::field::cache_control, "no-store");
    res.body() = std::move(body);
    return res;
}

Response ErrorAnswer(http::status status, const std::string& message, unsigned version) {
    return Answer(status, ErrorJson(message), "application/json", version);
}

}  // namespace

class Connection;

// Declared so that the connections' own members outlive the io_context: destroying it destroys
// the handlers that still hold a connection, whose destructor uncounts it.
struct CockpitServer::Impl {
    Impl(bool loopback, ServerLimits l, SpeechMaker s)
        : loopbackOnly(loopback), limits(l), speech(std::move(s)) {}

    bool loopbackOnly;
    ServerLimits limits;
    SpeechMaker speech;
    // 0 until Listen succeeds, then the port really bound.
    int port = 0;
    bool started = false;  // the caller's thread's
    bool stopping = false;

    // ---- the I/O thread's ----
    bool stopped = false;
    std::string run;  // the run's identity
    // A complete hello with an empty run, so a page that connects before the first NewRun still
    // gets valid JSON.
    Text hello = Share(R"({"type":"hello","run":"","world":{}})");
    std::string world = "{}";
    std::string state = "{}";
    // Null until the first PublishState of a run. Opened tests for that and sends no state then,
    // while /api/state answers with the "{}" in state.
    Text stateMessage;
    // The names from the newest PublishState. ParseMessage and ParseRequest are given them to
    // check a page's input against.
    std::vector<std::string> vessels;
    struct Entry {
        std::uint64_t seq;
        Text message;
        audio::RadioCall call;
    };
    // Oldest first. Each entry keeps the finished message for pages that connect later, and the
    // call itself so that Clip can have it spoken on demand.
    std::deque<Entry> log;
    std::deque<std::pair<std::uint64_t, Text>> clips;
    // Clips being spoken, with everyone who waits for each.
    std::map<std::uint64_t, std::vector<std::function<void(Text)>>> speaking;
    std::unordered_set<Connection*> connections;
    // Refused objects alive now. They are no Connections, so they count neither in open nor in the
    // set that CloseAll goes through.
    std::size_t refusing = 0;

    // ---- any thread's ----
    std::mutex inboxMutex;
    std::vector<Request> inbox;
    // Written on the I/O thread and read by Counts from another, hence atomic. open covers HTTP
    // and WebSocket connections together, live just the WebSockets; refused, dropped and timedOut
    // are running totals that never go down.
    std::atomic<std::size_t> open{0}, live{0}, refused{0}, dropped{0}, timedOut{0};

    // One thread runs this context, so its handlers run one at a time and the I/O thread's members
    // need no lock. A second thread calling run would break that.
    net::io_context ioc{1};
    tcp::acceptor acceptor{ioc};
    net::steady_timer acceptPause{ioc};
    // A single thread, so clips are spoken one after another and a slow one delays those behind
    // it, but not the I/O thread.
    net::thread_pool speaker{1};
    std::thread io;

    void Accept();
    void OnAccept(beast::error_code ec, tcp::socket socket);
    void Refuse(tcp::socket socket);
    // False when the simulation thread is too far behind to take more.
    bool Post(Request request) {
        // The lock covers the size check, the count of recordings and the push together, so
        // TakeInbox cannot change the inbox between them. With maxInbox 100 and maxRecordings 2, a
        // third recording is turned away even if the inbox holds nothing but the first two, while
        // a key press still gets in.
        std::lock_guard<std::mutex> lock(inboxMutex);
        if (inbox.size() >= limits.maxInbox)
            return false;
        // Recordings are large: only a few wait at once.
        if (request.kind == Request::Kind::Say &&
            static_cast<std::size_t>(
                std::count_if(inbox.begin(), inbox.end(), [](const Request& r) {
                    return r.kind == Request::Kind::Say;
                })) >= limits.maxRecordings)
            return false;
        inbox.push_back(std::move(request));
        return true;
    }
    // The clip of transmission `seq` of this run, to `done` on the I/O thread (null: none, or
    // no room in the speech queue).
    void Clip(std::uint64_t seq, std::function<void(Text)> done);
    // For a state, a connection that is still writing keeps just the newest one; anything else
    // joins its queue.
    void Broadcast(const Text& message, bool isState);
    void CloseAll();
};

namespace {

using Impl = CockpitServer::Impl;

}  // namespace

// A connection counted against the bound and closed at Stop. Lives on the I/O thread.
class Connection {
public:
    explicit Connection(Impl& server) : server_(server) {
        // The set holds plain pointers and owns nothing. A connection lives through the shared_ptr
        // in its pending handlers and takes itself out of the set when the last of them is gone.
        server_.connections.insert(this);
        ++server_.open;
    }
    virtual ~Connection() {
        server_.connections.erase(this);
        --server_.open;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    virtual void Close() = 0;
    // A message for a WebSocket; HTTP connections take none.
    virtual void Send(const Text&, bool /*isState*/) {}
    // Does nothing for an HTTP connection, whose next request reads the new run's data from the
    // server anyway.
    virtual void Restart(const Text&) {}

protected:
    Impl& server_;
};

namespace {

// The page's WebSocket: hello, the radio log so far and the newest state first, then each new
// transmission and state as it comes; the page's input in, each answered by its id.
class LiveSession : public Connection, public std::enable_shared_from_this<LiveSession> {
public:
    LiveSession(Impl& server, tcp::socket socket) : Connection(server), ws_(std::move(socket)) {
        ++server_.live;
    }
    ~LiveSession() override { --server_.live; }

    // Takes over the upgrade request that HttpSession has already read. The session counts as open
    // from its construction, but sends nothing until Opened has run.
    void Accept(const http::request<http::string_body>& request) {
        websocket::stream_base::timeout timeout =
            websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeout.idle_timeout = server_.limits.idleTimeout;
        // Beast pings a quiet peer before idleTimeout is up, so a page that answers stays
        // connected without sending anything, and one that has vanished ends the read with
        // beast::error::timeout, which Read counts.
        timeout.keep_alive_pings = true;
        ws_.set_option(timeout);
        ws_.read_message_max(server_.limits.maxMessage);
        // The WebSocket stream keeps its own timeouts from here on; the timer of the TCP stream
        // underneath must be off, or the two would interfere.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (!ec)
                self->Opened();
        });
    }

    // Closing the socket makes the pending read and write complete with an error. Their handlers
    // then let go of the session, so it is destroyed later and not inside this call, which Send
    // relies on.
    void Close() override {
        open_ = false;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).close();
    }

    // A state overwrites the one still waiting, so a slow page skips states: if three come during
    // one write, only the third is sent after it. Other messages must all arrive, so they queue,
    // and a page too far behind is dropped. With a bound of 1000 bytes and 900 waiting, a message
    // of 200 makes 1100 and closes the connection.
    void Send(const Text& message, bool isState) override {
        if (!open_)
            return;
        if (isState) {
            state_ = message;
        } else {
            queue_.push_back(message);
            queued_ += message->size();
            if (queued_ > server_.limits.maxBacklogBytes) {
                ++server_.dropped;
                Close();
                return;
            }
        }
        if (!writing_)
            WriteNext();
    }

    // A new run: what waits of the old one is never sent.
    void Restart(const Text& hello) override {
        // A message already being written is finished, since the write handler holds its own
        // reference. Replies still waiting go with the old run's messages. On a session not yet
        // opened the Send below does nothing, and Opened sends the server's current hello instead.
        queue_.clear();
        queued_ = 0;
        state_.reset();
        Send(hello, false);
    }

private:
    void Opened() {
        // Must come first, because Send ignores messages while open_ is false. The whole log is
        // queued at once and counts against maxBacklogBytes, so that bound has to leave room for
        // kLogKept messages. As all this runs on the I/O thread, no PublishTx can slip in between,
        // and a transmission reaches the page either from the log or by Broadcast, not twice.
        open_ = true;
        Send(server_.hello, false);
        for (const Impl::Entry& e : server_.log)
            Send(e.message, false);
        if (server_.stateMessage)
            Send(server_.stateMessage, true);
        Read();
    }

    void Read() {
        // One read is outstanding at a time, and its handler holds the session alive. On an error
        // no new read starts, so the session goes away once a write still running has ended too.
        ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                if (ec == beast::error::timeout)
                    ++self->server_.timedOut;
                self->open_ = false;
                return;
            }
            self->Take();
            self->Read();
        });
    }

    // Every message gets a reply, refused ones included. The id is null when none could be read
    // from the message, and is left out for a binary message, which is not parsed. "ok" means the
    // request was put in the inbox, not that the simulation has acted on it.
    void Take() {
        json reply = {{"type", "reply"}};
        if (!ws_.got_text()) {
            reply["error"] = "the page's messages are JSON text";
        } else {
            Message m = ParseMessage(beast::buffers_to_string(in_.data()), server_.vessels);
            reply["id"] = m.id ? json(*m.id) : json();
            if (auto* refusal = std::get_if<serve::Refusal>(&m.request))
                reply["error"] = refusal->message;
            else if (!server_.Post(std::get<Request>(std::move(m.request))))
                reply["error"] = "the simulation is busy; try again";
            else
                reply["ok"] = true;
        }
        // Emptied before Read starts again, because async_read appends to the buffer and the next
        // message would otherwise be parsed together with this one.
        in_.consume(in_.size());
        Send(Share(Dump(reply)), false);
    }

    // Starts the next write, if there is one. Queued messages go before the waiting state, so a
    // transmission is not held up by states, and hello and the log reach a new page ahead of its
    // first state.
    void WriteNext() {
        Text next;
        if (!queue_.empty()) {
            next = std::move(queue_.front());
            queue_.pop_front();
            // The message leaves the count as its write starts, so queued_ covers only what still
            // waits behind it.
            queued_ -= next->size();
        } else if (state_) {
            next = std::move(state_);
            state_.reset();
        } else {
            return;
        }
        // Beast allows one write at a time on a WebSocket. Send checks this flag and leaves its
        // message for the handler below, which calls WriteNext again until nothing waits.
        writing_ = true;
        ws_.text(true);
        const net::const_buffer bytes(next->data(), next->size());
        // The buffer only points at the text, so the handler captures next to keep it alive until
        // the write is done.
        ws_.async_write(bytes,
                        [self = shared_from_this(), next](beast::error_code ec, std::size_t) {
                            self->writing_ = false;
                            if (ec) {
                                self->open_ = false;
                                return;
                            }
                            self->WriteNext();
                        });
    }

    // Without permessage-deflate: the page and the server share a machine or a LAN, frames are
    // small, and a stream that cannot deflate leaves out Beast's whole compressor (the option is
    // off by default, so nothing is negotiated differently), a third of this file's compile time.
    websocket::stream<beast::tcp_stream, false> ws_;
    beast::flat_buffer in_;
    std::deque<Text> queue_;
    // The sum of the sizes in queue_. Every change to the queue must change this with it, or the
    // backlog bound drifts.
    std::size_t queued_ = 0;
    Text state_;  // the newest state, when it is not sent yet
    bool writing_ = false;
    bool open_ = false;
};

// One HTTP connection: requests read one after another and answered in the order they came (a
// pipelined request waits in the buffer until the one before is answered).
class HttpSession : public Connection, public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Impl& server, tcp::socket socket)
        : Connection(server), stream_(std::move(socket)) {}

    void Start() { ReadHeader(); }

    void Close() override {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

private:
    void ReadHeader() {
        // A Beast parser serves one message, so each request gets a new one. buffer_ is kept, as
        // it may already hold the start of a pipelined request.
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        // The parser holds a declared length against the bound as it reads the header, before
        // the route is known: the larger bound here, the route's own in OnHeader.
        parser_->body_limit(std::max(server_.limits.maxRequestBody, server_.limits.maxRecording));
        stream_.expires_after(server_.limits.requestTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    // The route decides the body's bound before any of the body is read. A declared length over it
    // fails here; a chunked body declares none, so the limit set on the parser stops it while it
    // is being read.
    void OnHeader(beast::error_code ec) {
        if (ec)
            return Failed(ec);
        // The body's bound follows the route: a recording is larger than an input.
        const auto& header = parser_->get();
        const std::string_view target(header.target().data(), header.target().size());
        // The query is cut off before comparing, so "/api/say?display=2" counts as a recording
        // too; find gives npos when there is no query, and substr then takes the whole target.
        const bool recording =
            header.method() == http::verb::post && target.substr(0, target.find('?')) == "/api/say";
        const std::size_t limit =
            recording ? server_.limits.maxRecording : server_.limits.maxRequestBody;
        if (parser_->content_length() && *parser_->content_length() > limit)
            return Failed(http::error::body_limit);
        parser_->body_limit(limit);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec)
                                 return self->Failed(ec);
                             self->Route(self->parser_->release());
                         });
    }

    // Answers what the client can learn from and closes quietly otherwise: a timeout, a reset, the
    // normal end between requests, or a message cut short. The answers close the connection,
    // because after a failed parse nobody knows where the next request would start.
    void Failed(beast::error_code ec) {
        const unsigned v = 11;
        // bad_target only serves to name Beast's HTTP error category. The two limits belong to
        // that category as well, so they are tested before malformed.
        const bool malformed =
            ec.category() == http::make_error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message;
        if (ec == http::error::body_limit)
            Write(ErrorAnswer(http::status::payload_too_large, "the body is too large", v), true);
        else if (ec == http::error::header_limit)
            Write(ErrorAnswer(http::status::request_header_fields_too_large,
                              "the request header is too large", v),
                  true);
        else if (malformed)
            Write(ErrorAnswer(http::status::bad_request, "not an HTTP request: " + ec.message(), v),
                  true);
        else
            Close();
    }

    // Checks run from the general to the particular: the Host, then a WebSocket upgrade, then the
    // method and path. An upgrade arrives as a GET, so it has to be caught before Get. Every path
    // must end in one Write or hand the socket over, since no read is pending meanwhile and the
    // next one starts when Write is done.
    void Route(http::request<http::string_body> req) {
        const unsigned v = req.version();
        keepAlive_ = req.keep_alive();
        const std::string host(req[http::field::host]);
        if (server_.loopbackOnly && !LoopbackHost(host))
            return Write(ErrorAnswer(http::status::forbidden,
                                     "this server answers only to a loopback address", v));
        std::string target(req.target());
        target = target.substr(0, target.find('?'));
        if (websocket::is_upgrade(req)) {
            if (target != "/api/live")
                return Write(
                    ErrorAnswer(http::status::not_found, "the page's WebSocket is /api/live", v));
            if (!SameOrigin(View(req[http::field::origin]), host))
                return Write(ErrorAnswer(http::status::forbidden,
                                         "a WebSocket opens only from the page's own address", v));
            // The socket moves to the new session. This HttpSession then has nothing pending and
            // is destroyed when the current handler returns; until then the connection counts
            // twice in open.
            auto live = std::make_shared<LiveSession>(server_, stream_.release_socket());
            live->Accept(req);
            return;
        }
        if (req.method() == http::verb::get || req.method() == http::verb::head)
            return Get(target, v, req.method() == http::verb::head);
        // Stands before the general /api/ case, which would take "say" as an action with a JSON
        // body.
        if (req.method() == http::verb::post && target == "/api/say")
            return PostSay(req);
        // rfind with position 0 matches only at the start. For "/api/key", substr(5) passes on
        // "key" as the action.
        if (req.method() == http::verb::post && target.rfind("/api/", 0) == 0)
            return PostInput(target.substr(5), req);
        Response res = ErrorAnswer(http::status::method_not_allowed, "GET, HEAD or POST only", v);
        res.set(http::field::allow, "GET, HEAD, POST");
        Write(std::move(res));
    }

    void Get(const std::string& target, unsigned v, bool head) {
        // Remembered for the Write that answers this request, which for an audio clip may come
        // much later.
        head_ = head;
        if (target == "/api/world")
            return Write(Answer(http::status::ok, server_.world, "application/json", v));
        if (target == "/api/state")
            return Write(Answer(http::status::ok, server_.state, "application/json", v));
        if (target == "/api/server") {
            const auto& s = server_;
            return Write(Answer(http::status::ok,
                                Dump({{"open", s.open.load()},
                                      {"live", s.live.load()},
                                      {"refused", s.refused.load()},
                                      {"dropped", s.dropped.load()},
                                      {"timedOut", s.timedOut.load()}}),
                                "application/json", v));
        }
        const std::string audio = "/api/audio/";
        if (target.rfind(audio, 0) == 0)
            return GetAudio(target.substr(audio.size()), v);
        // Only the page's own files, compiled into the program: nothing is read from disk.
        const WebFile* file = FindWebFile(target == "/"              ? "/index.html"
                                          : target == "/favicon.ico" ? "/favicon.svg"
                                                                     : target);
        if (!file)
            return Write(ErrorAnswer(http::status::not_found, "no such page: " + target, v));
        Write(Answer(http::status::ok,
                     std::string(reinterpret_cast<const char*>(file->data), file->size), file->type,
                     v));
    }

    void GetAudio(const std::string& name, unsigned v) {
        const std::optional<AudioName> clip = ParseAudioName(name);
        if (!clip)
            return Write(ErrorAnswer(http::status::bad_request,
                                     "an audio clip is /api/audio/<run>/<transmission number>.wav",
                                     v));
        // Transmission numbers mean something only within a run, so a tab left from the run before
        // must not be given the new run's clip of the same number.
        if (clip->run != server_.run)
            return Write(ErrorAnswer(http::status::not_found, "that run is over", v));
        const std::uint64_t seq = clip->seq;
        // The callback may run before Clip returns, when the clip is kept or cannot be made, or
        // later, once it has been spoken. Until then it alone holds the session, as no read or
        // write is pending.
        server_.Clip(seq, [self = shared_from_this(), v, seq](Text wav) {
            if (!wav)
                return self->Write(ErrorAnswer(http::status::not_found,
                                               "no spoken transmission " + std::to_string(seq) +
                                                   " (now), or the speech is busy",
                                               v));
            self->Write(Answer(http::status::ok, *wav, "audio/wav", v));
        });
    }

    void PostInput(const std::string& action, const http::request<http::string_body>& req) {
        const unsigned v = req.version();
        if (!JsonContentType(View(req[http::field::content_type])))
            return Write(ErrorAnswer(http::status::bad_request,
                                     "the body must be JSON (Content-Type: application/json)", v));
        auto parsed = ParseRequest(action, req.body(), server_.vessels);
        if (auto* refusal = std::get_if<serve::Refusal>(&parsed))
            return Write(ErrorAnswer(http::status::bad_request, refusal->message, v));
        // The inbox is the only way from here to the simulation, so a 200 says the request was
        // taken in, not that it has been carried out.
        if (!server_.Post(std::get<Request>(std::move(parsed))))
            return Write(ErrorAnswer(http::status::service_unavailable,
                                     "the simulation is busy; try again", v));
        Write(Answer(http::status::ok, R"({"ok":true})", "application/json", v));
    }

    void PostSay(http::request<http::string_body>& req) {
        const unsigned v = req.version();
        const std::string_view target(req.target().data(), req.target().size());
        const std::size_t mark = target.find('?');
        // A target without a query gives ParseSayQuery an empty text. For "/api/say?display=2" it
        // gets "display=2".
        const std::optional<int> display =
            ParseSayQuery(mark == std::string_view::npos ? "" : target.substr(mark + 1));
        if (!display)
            return Write(ErrorAnswer(http::status::bad_request,
                                     "a recording is POST /api/say or /api/say?display=1|2", v));
        if (!SoundContentType(View(req[http::field::content_type])))
            return Write(ErrorAnswer(http::status::bad_request,
                                     "the body must be a recording (Content-Type: audio/wav)", v));
        Request r;
        r.kind = Request::Kind::Say;
        r.display = *display;
        // Moves the recording out of the request instead of copying it, so req.body() must not be
        // used after this line.
        r.recording = std::move(req.body());
        if (!server_.Post(std::move(r)))
            return Write(ErrorAnswer(http::status::service_unavailable,
                                     "the simulation is busy; try again", v));
        Write(Answer(http::status::ok, R"({"ok":true})", "application/json", v));
    }

    void Write(Response res, bool close = false) {
        res.keep_alive(keepAlive_ && !close);
        // Sets Content-Length from the body, so it must come before a HEAD answer's body is
        // cleared; the other way round the length would be 0.
        res.prepare_payload();
        if (head_)
            res.body().clear();  // the length of the body stays in Content-Length
        head_ = false;
        // async_write reads from the response until it completes, so the handler shares ownership
        // of it.
        auto owned = std::make_shared<Response>(std::move(res));
        stream_.expires_after(server_.limits.requestTimeout);
        http::async_write(
            stream_, *owned, [self = shared_from_this(), owned](beast::error_code ec, std::size_t) {
                if (ec)
                    return self->Close();
                // Shutting down the sending side tells the client that the answer is complete. No
                // new read starts, so the session ends with this handler and its socket closes.
                if (!owned->keep_alive()) {
                    beast::error_code ignored;
                    self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                    return;
                }
                self->ReadHeader();
            });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool keepAlive_ = true;
    bool head_ = false;
};

// A connection beyond the bound: answered 503 at once, its request read and thrown away for a
// moment so that closing does not reset the answer away before the client reads it.
class Refused : public std::enable_shared_from_this<Refused> {
public:
    Refused(Impl& server, tcp::socket socket)
        : server_(server), socket_(std::move(socket)), timer_(server.ioc) {
        ++server_.refusing;
    }
    ~Refused() { --server_.refusing; }

    void Start() {
        // Built once and kept for the life of the program, so every Refused can send from it
        // without a copy. Content-Length is taken from the body, so the message may be reworded
        // freely.
        static const std::string kAnswer = [] {
            const std::string body = ErrorJson("too many connections; try again later");
            return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                   "Connection: close\r\nRetry-After: 1\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body;
        }();
        timer_.expires_after(kRefusalLinger);
        // The error code is ignored on purpose: the handler closes the socket both when the second
        // is up and when the timer is cancelled after an error. Closing ends any read or write
        // still pending, which frees the object.
        timer_.async_wait([self = shared_from_this()](beast::error_code) {
            beast::error_code ignored;
            self->socket_.close(ignored);
        });
        net::async_write(socket_, net::buffer(kAnswer),
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             beast::error_code ignored;
                             if (ec) {
                                 self->timer_.cancel();
                                 return;
                             }
                             self->socket_.shutdown(tcp::socket::shutdown_send, ignored);
                             self->Drain();
                         });
    }

private:
    // Reads into the same small buffer over and over until the client closes, a read fails or the
    // timer closes the socket. The bytes are not looked at.
    void Drain() {
        socket_.async_read_some(net::buffer(sink_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (ec) {
                                        self->timer_.cancel();
                                        return;
                                    }
                                    self->Drain();
                                });
    }

    Impl& server_;
    tcp::socket socket_;
    net::steady_timer timer_;
    char sink_[1024];
};

}  // namespace

void Impl::Accept() {
    acceptor.async_accept(
        ioc, [this](beast::error_code ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
}

void Impl::OnAccept(beast::error_code ec, tcp::socket socket) {
    // After CloseAll the aborted accept, or one that had just succeeded, must not start another,
    // or ioc.run would not come to its end and Stop would hang in join.
    if (stopped || ec == net::error::operation_aborted)
        return;
    if (ec) {
        // Out of file descriptors, say: try again in a moment rather than spin.
        acceptPause.expires_after(std::chrono::milliseconds(50));
        acceptPause.async_wait([this](beast::error_code e) {
            if (!e)
                Accept();
        });
        return;
    }
    beast::error_code ignored;
    // Without Nagle's delay a small WebSocket frame goes out at once instead of waiting for the
    // acknowledgement of the one before.
    socket.set_option(tcp::no_delay(true), ignored);
    // WebSockets count here as well. With maxConnections 2, two open pages leave no room and the
    // third connection is refused.
    if (open >= limits.maxConnections)
        Refuse(std::move(socket));
    else
        std::make_shared<HttpSession>(*this, std::move(socket))->Start();
    // One accept is pending at a time; each that comes through starts the next. Leaving a path
    // without this call, or without the pause above, would end accepting for good.
    Accept();
}

void Impl::Refuse(tcp::socket socket) {
    // Counts every connection turned away, including those closed below without an answer.
    ++refused;
    if (refusing >= kRefusingAtOnce) {
        beast::error_code ignored;
        socket.close(ignored);
        return;
    }
    std::make_shared<Refused>(*this, std::move(socket))->Start();
}

// Tries the cheapest way first: a kept clip, then a job already under way for the same number,
// then a new job. Ten tabs asking for one transmission thus cost one piece of speech. done is
// called exactly once on each path: at once, when the job ends, or by NewRun.
void Impl::Clip(std::uint64_t seq, std::function<void(Text)> done) {
    for (const auto& [s, wav] : clips)
        if (s == seq)
            return done(wav);
    auto waiting = speaking.find(seq);
    if (waiting != speaking.end())
        return waiting->second.push_back(std::move(done));
    const Entry* entry = nullptr;
    for (const Entry& e : log)
        if (e.seq == seq)
            entry = &e;
    // speaking holds one item per transmission, however many wait for it, so maxSpeechJobs bounds
    // the jobs and not the askers.
    if (!entry || !audio::Spoken(entry->call) || speaking.size() >= limits.maxSpeechJobs)
        return done(nullptr);
    speaking[seq].push_back(std::move(done));
    // The job gets copies of the call and the run, because the speaker thread may not touch Impl's
    // I/O members and the log entry may be gone by the time it runs. The result goes back through
    // ioc, where those members may be used again.
    net::post(speaker, [self = this, call = entry->call, seq, run = run] {
        std::string wav = self->speech(call, seq);
        net::post(self->ioc, [self, seq, run, wav = std::move(wav)]() mutable {
            if (run != self->run)
                return;  // the run it was for is over; NewRun answered its askers
            // An empty sound is a failure: the askers get null and nothing is kept, so a later
            // request tries again.
            Text made = wav.empty() ? nullptr : Share(std::move(wav));
            if (made) {
                self->clips.emplace_back(seq, made);
                while (self->clips.size() > kClipsKept)
                    self->clips.pop_front();
            }
            // Taken out of the map before the askers are called, so a new request for this number
            // starts afresh and cannot alter the list being walked.
            auto waiting = self->speaking.extract(seq);
            for (auto& f : waiting.mapped())
                f(made);
        });
    });
}

void Impl::Broadcast(const Text& message, bool isState) {
    // A send may close a connection, never destroy it: its own pending read holds it.
    for (Connection* c : connections)
        c->Send(message, isState);
}

void Impl::CloseAll() {
    // Set before the acceptor is closed, so that whatever OnAccept is still called for is ignored.
    stopped = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    // Works on a copy, so the loop does not depend on the set staying unchanged while connections
    // close.
    std::vector<Connection*> all(connections.begin(), connections.end());
    for (Connection* c : all)
        c->Close();
}

CockpitServer::CockpitServer(bool loopbackOnly, ServerLimits limits, SpeechMaker speech)
    : impl_(std::make_unique<Impl>(loopbackOnly, limits, std::move(speech))) {}

CockpitServer::~CockpitServer() {
    Stop();
}

// Returns an empty string on success and otherwise a message for the user. Call it before Start,
// while no other thread uses the acceptor. Of the addresses the resolver finds only the first is
// tried.
std::string CockpitServer::Listen(const std::string& address, int port) {
    beast::error_code ec;
    tcp::resolver resolver(impl_->ioc);
    auto found = resolver.resolve(address, std::to_string(port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty())
        return "no address " + address + " on this machine" + (ec ? ": " + ec.message() : "");
    const tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    // SO_REUSEADDR lets a new server take the port while connections of the one before linger
    // in TIME_WAIT; on Linux it never lets two listen on one port (SO_REUSEPORT would).
    if (!ec)
        a.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec)
        a.bind(endpoint, ec);
    if (!ec)
        a.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
        beast::error_code ignored;
        // Start looks at whether the acceptor is open, so a failed Listen must leave it closed.
        a.close(ignored);
        return ec.message();
    }
    // Asked of the socket and not copied from the argument, because with port 0 the system chooses
    // one.
    impl_->port = a.local_endpoint().port();
    return "";
}

int CockpitServer::Port() const {
    return impl_->port;
}

void CockpitServer::Start() {
    if (impl_->started || !impl_->acceptor.is_open())
        return;
    impl_->started = true;
    // The first accept is set up before the thread exists, so nothing races with it, and it gives
    // ioc.run work; without any, run would return at once. Hand-overs posted before Start wait in
    // the context and run now.
    impl_->Accept();
    impl_->io = std::thread([impl = impl_.get()] { impl->ioc.run(); });
}

void CockpitServer::Stop() {
    Impl& s = *impl_;
    if (!s.started || s.stopping)
        return;
    // Not reset afterwards, so a stopped server cannot be started again.
    s.stopping = true;
    // Speech ends first: queued jobs are dropped and join waits for the one being spoken, so the
    // speaker posts nothing more once CloseAll is on its way.
    s.speaker.stop();
    s.speaker.join();
    net::post(s.ioc, [impl = impl_.get()] { impl->CloseAll(); });
    // run returns when no handler is left. Refused connections are not closed by CloseAll, so this
    // can take up to about kRefusalLinger longer.
    s.io.join();
}

// Both arguments are pasted into the JSON as they are, so world must be JSON text and runId must
// need no escaping. Run "r7" with world {"a":1} gives {"type":"hello","run":"r7","world":{"a":1}}.
void CockpitServer::NewRun(const std::string& runId, const std::string& world) {
    Text hello = Share(R"({"type":"hello","run":")" + runId + R"(","world":)" + world + "}");
    net::post(impl_->ioc, [impl = impl_.get(), runId, world, hello] {
        impl->run = runId;
        impl->world = world;
        impl->hello = hello;
        impl->state = "{}";
        impl->stateMessage.reset();
        impl->log.clear();
        impl->clips.clear();
        // Who waits for a clip of the run before hears there is none.
        auto waiting = std::move(impl->speaking);
        // A map that was moved from is valid but its content is not specified, so it is emptied
        // explicitly before new jobs go in.
        impl->speaking.clear();
        for (auto& [seq, askers] : waiting)
            for (auto& f : askers)
                f(nullptr);
        for (Connection* c : impl->connections)
            c->Restart(hello);
    });
}

// state must be JSON text, as it is pasted into the message. The text serves /api/state, the
// wrapped message the WebSockets, and the names the checks on input; one handler replaces all
// three, so a request never sees them from different states.
void CockpitServer::PublishState(const std::string& state, std::vector<std::string> vessels) {
    Text message = Share(R"({"type":"state","state":)" + state + "}");
    net::post(impl_->ioc,
              [impl = impl_.get(), state, message, vessels = std::move(vessels)]() mutable {
                  impl->state = std::move(state);
                  impl->stateMessage = message;
                  impl->vessels = std::move(vessels);
                  impl->Broadcast(message, true);
              });
}

// entry must be JSON text. The log is extended before the broadcast in the same handler, and posts
// from one thread run in order, so pages get transmissions in the order they were published.
void CockpitServer::PublishTx(std::uint64_t seq, const std::string& entry, audio::RadioCall call) {
    Text message = Share(R"({"type":"tx","tx":)" + entry + "}");
    net::post(impl_->ioc, [impl = impl_.get(), seq, message, call = std::move(call)]() mutable {
        impl->log.push_back({seq, message, std::move(call)});
        while (impl->log.size() > kLogKept)
            impl->log.pop_front();
        impl->Broadcast(message, false);
    });
}

std::vector<Request> CockpitServer::TakeInbox() {
    std::lock_guard<std::mutex> lock(impl_->inboxMutex);
    std::vector<Request> taken;
    // The swap keeps the lock short and leaves the inbox empty, so both bounds in Post start again
    // from nothing. Requests come back in the order they arrived.
    taken.swap(impl_->inbox);
    return taken;
}

// Each count is read by itself, so the five may be from slightly different moments.
ServerCounts CockpitServer::Counts() const {
    return {impl_->open.load(), impl_->live.load(), impl_->refused.load(), impl_->dropped.load(),
            impl_->timedOut.load()};
}

}  // namespace zsim::serve
