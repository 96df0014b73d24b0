// The cockpit server on its own (no run behind it): this test is the simulation thread, handing
// over a world, states and transmissions, while clients on sockets of their own ask as browsers
// and scripts do. Only 127.0.0.1 is ever addressed.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "sim/serve/CockpitServer.h"
#include "sim/serve/RequestGate.h"

namespace zsim::serve {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
// A page's socket: no permessage-deflate, like the server's (and a much shorter compile).
using PageSocket = websocket::stream<tcp::socket, false>;
using nlohmann::json;
using namespace std::chrono_literals;

// The whole Host value has to be a loopback name, with or without a port. Looking just at its
// beginning would accept 127.evil.example, and looking for the name anywhere would accept
// 127.0.0.1.rebind.example.
TEST(ServeRequestGate, OnlyLoopbackNamesPassTheHostCheck) {
    struct Row {
        const char* host;
        bool allowed;
    };
    const Row rows[] = {
        {"localhost", true},
        {"localhost:8080", true},
        {"LocalHost:1", true},
        {"127.0.0.1", true},
        {"127.0.0.1:65535", true},
        {"127.1.2.3:80", true},
        {"127.255.255.255", true},
        {"[::1]", true},
        {"[::1]:8080", true},
        // Names a rebinding page gives its own address, and near misses.
        {"127.0.0.1.rebind.example", false},
        {"127.0.0.1.rebind.example:8080", false},
        {"127.evil.example", false},
        {"localhost.evil.example", false},
        {"evil.example", false},
        {"127.0.0.1:8080.evil.example", false},
        {"127.0.0", false},
        {"127.0.0.1.", false},
        {"127.0.0.256", false},
        {"127.0.0.01", false},
        {"128.0.0.1", false},
        {"0.0.0.0", false},
        {"[::1].evil.example", false},
        {"[::2]", false},
        {"localhost:", false},
        {"localhost:0", false},
        {"localhost:65536", false},
        {"localhost:80x", false},
        {"localhost:+80", false},
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LoopbackHost(row.host), row.allowed) << '"' << row.host << '"';
}

TEST(ServeRequestGate, AWebSocketOpensOnlyFromThePagesOwnOrigin) {
    EXPECT_TRUE(SameOrigin("", "127.0.0.1:8080")) << "no Origin: not a browser";
    EXPECT_TRUE(SameOrigin("http://127.0.0.1:8080", "127.0.0.1:8080"));
    EXPECT_TRUE(SameOrigin("http://LOCALHOST:8080", "localhost:8080"));
    // "null" is what browsers send for an origin they will not name, for instance from a sandboxed
    // frame, so it must not be treated like a missing header.
    for (const char* origin :
         {"http://evil.example", "http://127.0.0.1:8081", "https://127.0.0.1:8080",
          "http://127.0.0.1:8080.evil.example", "null", "http://"})
        EXPECT_FALSE(SameOrigin(origin, "127.0.0.1:8080")) << origin;
}

// Browsers let a page of another site post text/plain, form and multipart bodies without asking
// the server first, but not application/json. Insisting on that type keeps such posts out. Letter
// case, surrounding spaces and parameters do not matter.
TEST(ServeRequestGate, AnInputMustBeExactlyJson) {
    for (const char* type : {"application/json", "application/json; charset=utf-8",
                             "Application/JSON", " application/json ;charset=UTF-8"})
        EXPECT_TRUE(JsonContentType(type)) << type;
    // The last row has application/json inside a parameter, which a search through the whole
    // header would find.
    for (const char* type : {"application/jsonx", "application/json-seq", "text/plain",
                             "application/x-www-form-urlencoded", "application/jso", "",
                             "multipart/form-data; boundary=application/json"})
        EXPECT_FALSE(JsonContentType(type)) << type;
}

// The soft limit on open files raised to the hard one: several hundred clients and the server's
// side of each live in this one process.
void RoomForManySockets() {
    rlimit limit{};
    // A process may raise its soft limit as far as the hard one without special rights. When the
    // limit cannot be read or is at its maximum already, nothing changes.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Takes the place of speech synthesis. The clip carries its sequence number, so a test can tell
// which transmission it was given: number 1 yields "RIFF clip 1".
std::string FakeSpeech(const audio::RadioCall& call, std::uint64_t seq) {
    return call.text.empty() ? "" : "RIFF clip " + std::to_string(seq);
}

audio::RadioCall Call(const std::string& text) {
    audio::RadioCall call;
    call.kind = "message";
    call.text = text;
    call.from = "Alpha_TWR";
    return call;
}

// The JSON of one transmission as the server is handed it; clients find it again under "tx" in a
// message.
std::string Tx(std::uint64_t seq, const std::string& text) {
    return json{{"seq", seq}, {"text", text}}.dump();
}

// Starts a server on a free port and gives the tests blocking clients for it. The test body plays
// the simulation's part through the Publish calls and TakeInbox, while the server answers on its
// own side. What the server does after a call is therefore not done when the call returns, and
// tests wait for it by reading a message or with Eventually.
class ServerTest : public testing::Test {
protected:
    void Start(ServerLimits limits = {}) {
        server_ = std::make_unique<CockpitServer>(true, limits, FakeSpeech);
        // Port 0 lets the system choose a free port, so that tests running side by side do not
        // collide. Port() tells which one it was.
        ASSERT_EQ(server_->Listen("127.0.0.1", 0), "");
        // The world and a first state are handed over before Start(), so a test's first request
        // already finds both. The run id has the lower-case hex form that audio clip names need.
        server_->NewRun("00000000000000a1", R"({"bodies":[],"bases":[]})");
        server_->PublishState(R"({"time":1})", {"GL-01"});
        server_->Start();
    }

    tcp::socket Connect() {
        tcp::socket socket(ioc_);
        socket.connect({net::ip::make_address("127.0.0.1"), Port()});
        return socket;
    }

    // Opens a page's WebSocket; when the server declines the upgrade, handshake() throws
    // beast::system_error. Without an origin no Origin header is sent, as from a client that is
    // not a browser.
    std::unique_ptr<PageSocket> Live(const std::string& origin = "") {
        auto ws = std::make_unique<PageSocket>(Connect());
        // The decorator edits the upgrade request, so it must be set before the handshake. It
        // holds its own copy of the origin.
        ws->set_option(websocket::stream_base::decorator([origin](websocket::request_type& req) {
            if (!origin.empty())
                req.set(http::field::origin, origin);
        }));
        ws->handshake("127.0.0.1:" + std::to_string(Port()), "/api/live");
        return ws;
    }

    // Takes exactly the next message and blocks until there is one. Tests about order use it,
    // since nothing is skipped. Reading is also when Beast answers pings.
    static json Next(PageSocket& ws) {
        beast::flat_buffer buffer;
        ws.read(buffer);
        return json::parse(beast::buffers_to_string(buffer.data()));
    }

    // The next message of `type`, those before it skipped.
    static json NextOf(PageSocket& ws, const std::string& type) {
        // This blocks for as long as no message of the type arrives, so ask for one that has been
        // or is sure to be sent.
        for (;;) {
            json m = Next(ws);
            if (m["type"] == type)
                return m;
        }
    }

    // One request on a connection of its own. The target goes out exactly as given, so a path such
    // as /../etc/passwd reaches the server unchanged.
    http::response<http::string_body> Get(const std::string& target,
                                          const std::string& host = "127.0.0.1") {
        tcp::socket socket = Connect();
        http::request<http::empty_body> req{http::verb::get, target, 11};
        req.set(http::field::host, host);
        // Asks the server to close after the answer, so that this connection does not stay among
        // the open ones that other checks count.
        req.keep_alive(false);
        http::write(socket, req);
        beast::flat_buffer buffer;
        http::response<http::string_body> res;
        http::read(socket, buffer, res);
        return res;
    }

    unsigned short Port() const { return static_cast<unsigned short>(server_->Port()); }

    // Waits for the server's counts to show `what`.
    template <typename F>
    bool Eventually(F what) {
        // At most 500 rounds of 10 ms, about 5 s. The counts change on the server's side, so a
        // single look right after an action could come too early.
        for (int i = 0; i < 500; ++i) {
            if (what(server_->Counts()))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Declared before the server and so destroyed after it. Clients use it for blocking calls, so
    // nothing has to run it, but their sockets must be gone before it is; as locals of the test
    // bodies they are.
    net::io_context ioc_;
    std::unique_ptr<CockpitServer> server_;
};

// All four requests go out in one write, before any answer is read. They differ in kind and in
// outcome, so an answer out of turn shows at once.
TEST_F(ServerTest, PipelinedRequestsAreAnsweredInTheOrderTheyCame) {
    Start();
    tcp::socket socket = Connect();
    // Content-Length must match the body exactly: {"paused":true} is 15 bytes. With a wrong number
    // the following GET would be cut in the wrong place.
    const std::string requests =
        "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        "GET /no-such-page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        "POST /api/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 15\r\n\r\n{\"paused\":true}"
        "GET /api/world HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    net::write(socket, net::buffer(requests));
    // One buffer serves all four reads. A read may take in the beginning of the next answer, and
    // those bytes stay in the buffer; a new one each time would lose them.
    beast::flat_buffer buffer;
    std::vector<std::pair<unsigned, std::string>> answers;
    for (int i = 0; i < 4; ++i) {
        http::response<http::string_body> res;
        http::read(socket, buffer, res);
        answers.emplace_back(res.result_int(), res.body());
    }
    EXPECT_EQ(answers[0], std::make_pair(200u, std::string(R"({"time":1})")));
    EXPECT_EQ(answers[1].first, 404u);
    EXPECT_EQ(answers[2], std::make_pair(200u, std::string(R"({"ok":true})")));
    EXPECT_EQ(answers[3], std::make_pair(200u, std::string(R"({"bodies":[],"bases":[]})")));
    // Of the four requests just the POST is something for the simulation; the GETs and the unknown
    // page leave nothing in the inbox.
    const std::vector<Request> inbox = server_->TakeInbox();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].paused, true);
}

TEST_F(ServerTest, AskingByAnotherNameOrWithAnotherBodyIsRefused) {
    Start();
    EXPECT_EQ(Get("/api/state", "127.0.0.1.rebind.example").result_int(), 403u);
    EXPECT_EQ(Get("/api/state", "127.evil.example:80").result_int(), 403u);
    // 8080 need not be the server's port: the check is about the name, and the port has to be just
    // a valid number.
    EXPECT_EQ(Get("/api/state", "localhost:8080").result_int(), 200u);
    EXPECT_EQ(Get("/favicon.ico").result_int(), 200u);
    EXPECT_EQ(Get("/../etc/passwd").result_int(), 404u);

    tcp::socket socket = Connect();
    // Host and body are both good, so the media type alone must cause the 400. The empty inbox
    // then shows that the request was not passed on in spite of the answer.
    const std::string post =
        "POST /api/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/jsonx\r\n"
        "Content-Length: 15\r\nConnection: close\r\n\r\n{\"paused\":true}";
    net::write(socket, net::buffer(post));
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(socket, buffer, res);
    EXPECT_EQ(res.result_int(), 400u);
    EXPECT_TRUE(server_->TakeInbox().empty());

    // A WebSocket from another site's page.
    EXPECT_THROW(Live("http://evil.example"), beast::system_error);
    // The counterpart of the refusal before it: the same handshake with the server's own address
    // as origin must succeed.
    EXPECT_NO_THROW(Live("http://127.0.0.1:" + std::to_string(Port())));
}

// A recording takes a bound of its own, larger than an input's, and only its own media type; the
// other routes keep theirs. Only a few recordings wait for the simulation at once.
TEST_F(ServerTest, ARecordingIsTakenWithItsOwnBoundAndTypeAndOnlyAFewWait) {
    Start();
    // Sends one POST of the given size and returns the status. The body is all 'R' and so no real
    // WAV, which shows that the server takes a recording by its type and size and leaves the
    // contents alone.
    auto post = [&](const std::string& target, const std::string& type, std::size_t bytes,
                    bool tooLarge = false) {
        tcp::socket socket = Connect();
        http::request<http::string_body> req{http::verb::post, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::content_type, type);
        req.body() = std::string(bytes, 'R');
        req.keep_alive(false);
        // Sets Content-Length from the body, which is how the server can see from the header alone
        // that a body is too large.
        req.prepare_payload();
        // A body over its bound is refused from the header alone and the connection closed;
        // writing the body too would race that close (a broken pipe, or a reset that loses the
        // answer), so only the header goes out.
        http::request_serializer<http::string_body> serializer{req};
        http::write_header(socket, serializer);
        if (!tooLarge)
            http::write(socket, serializer);
        beast::flat_buffer buffer;
        http::response<http::string_body> res;
        http::read(socket, buffer, res);
        return res.result_int();
    };
    const ServerLimits limits;
    struct Case {
        const char* target;
        const char* type;
        std::size_t bytes;
        unsigned status;
    };
    // The two refusals with 413 are one byte over their bounds. Of the query, just a display that
    // exists is accepted: 3 is refused, and so is a vessel.
    const Case cases[] = {
        {"/api/say", "audio/wav", 200 * 1024, 200},
        {"/api/say?display=2", "Audio/WAV; codecs=1", 1000, 200},
        {"/api/say", "audio/wav", limits.maxRecording + 1, 413},
        {"/api/say", "application/json", 1000, 400},
        {"/api/say?display=3", "audio/wav", 1000, 400},
        {"/api/say?vessel=GL-01", "audio/wav", 1000, 400},
        // an input's bound stays an input's
        {"/api/time", "application/json", limits.maxRequestBody + 1, 413},
    };
    for (const Case& c : cases)
        EXPECT_EQ(post(c.target, c.type, c.bytes, c.status == 413), c.status)
            << c.target << " " << c.bytes;
    // Of the seven cases the first two were accepted, and they come out in the order they were
    // sent. Taking them also empties the inbox, so the count of waiting recordings below starts
    // from none.
    std::vector<Request> inbox = server_->TakeInbox();
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_EQ(inbox[0].kind, Request::Kind::Say);
    EXPECT_EQ(inbox[0].recording.size(), 200u * 1024);
    EXPECT_EQ(inbox[1].display, 2);

    // Fills the places for waiting recordings. The next one gets 503, and since it must not be
    // queued either, the inbox then holds exactly maxRecordings.
    for (std::size_t i = 0; i < limits.maxRecordings; ++i)
        EXPECT_EQ(post("/api/say", "audio/wav", 1000), 200u);
    EXPECT_EQ(post("/api/say", "audio/wav", 1000), 503u);
    EXPECT_EQ(server_->TakeInbox().size(), limits.maxRecordings);
}

// Follows one page through a whole exchange: greeting, log, state, two inputs, a new transmission
// and a change of run. Next is used where the order matters, NextOf where other news may come in
// between.
TEST_F(ServerTest, APageGetsTheRunThenItsNewsAndItsInputIsAnswered) {
    Start();
    server_->PublishTx(0, Tx(0, "GL-01 - Alpha_TWR, This is GL-01."), Call("This is GL-01."));
    auto ws = Live();
    json hello = Next(*ws);
    EXPECT_EQ(hello["type"], "hello");
    EXPECT_EQ(hello["run"], "00000000000000a1");
    EXPECT_EQ(Next(*ws)["tx"]["seq"], 0) << "the log so far comes before the state";
    EXPECT_EQ(Next(*ws)["state"]["time"], 1);

    ws->write(
        net::buffer(std::string(R"({"id": 7, "action": "button", "display": 1, "button": 6})")));
    json ok = NextOf(*ws, "reply");
    EXPECT_EQ(ok["id"], 7);
    EXPECT_EQ(ok["ok"], true);
    ws->write(
        net::buffer(std::string(R"({"id": 8, "action": "button", "display": 1, "button": 12})")));
    json refused = NextOf(*ws, "reply");
    EXPECT_EQ(refused["id"], 8);
    EXPECT_NE(refused["error"].get<std::string>().find("from 0 to 11"), std::string::npos);
    // The refused button 12 must not reach the simulation, so just button 6 is waiting.
    const std::vector<Request> inbox = server_->TakeInbox();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].button, 6);

    server_->PublishTx(1, Tx(1, "Alpha_TWR - Roger GL-01."), Call("Roger GL-01."));
    EXPECT_EQ(NextOf(*ws, "tx")["tx"]["seq"], 1);
    EXPECT_EQ(Get("/api/audio/00000000000000a1/1.wav").body(), "RIFF clip 1");
    // A well-formed name that has no clip gives 404, be it for the run or the number; a name
    // without a run cannot be parsed and gives 400.
    EXPECT_EQ(Get("/api/audio/00000000000000b2/1.wav").result_int(), 404u) << "another run's";
    EXPECT_EQ(Get("/api/audio/00000000000000a1/9.wav").result_int(), 404u);
    EXPECT_EQ(Get("/api/audio/1.wav").result_int(), 400u);

    // Another run: the page hears of it, and nothing of the run before follows.
    server_->NewRun("00000000000000b2", R"({"bodies":[],"bases":[{"name":"Alpha"}]})");
    server_->PublishState(R"({"time":0})", {"GL-01"});
    json again = NextOf(*ws, "hello");
    EXPECT_EQ(again["run"], "00000000000000b2");
    EXPECT_EQ(again["world"]["bases"][0]["name"], "Alpha");
    // The state has to follow the greeting directly. A transmission of the old run in between
    // would be read here instead and fail the check.
    EXPECT_EQ(Next(*ws)["state"]["time"], 0);
    EXPECT_EQ(Get("/api/audio/00000000000000a1/1.wav").result_int(), 404u);
}

// Three pages and one silent socket make up the four allowed. The silent one has sent nothing and
// counts all the same.
TEST_F(ServerTest, AConnectionBeyondTheBoundIsAnswered503AndTheOthersStayServed) {
    ServerLimits limits;
    limits.maxConnections = 4;
    Start(limits);
    std::vector<std::unique_ptr<PageSocket>> pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(Live());
    tcp::socket idle = Connect();
    // connect() can return before the server has accepted the connection, so the count must reach
    // 4 before the fifth is tried.
    ASSERT_TRUE(Eventually([](ServerCounts c) { return c.open == 4; }));
    EXPECT_EQ(Get("/api/state").result_int(), 503u);
    EXPECT_EQ(server_->Counts().refused, 1u);
    pages.pop_back();
    // The closed page frees its place once the server has noticed, and the next GET then takes it
    // as the fourth connection.
    ASSERT_TRUE(Eventually([](ServerCounts c) { return c.open == 3; }));
    EXPECT_EQ(Get("/api/state").result_int(), 200u);
    EXPECT_EQ(Next(*pages.front())["type"], "hello") << "the pages kept their sockets";
}

TEST_F(ServerTest, AReaderThatFallsBehindIsDroppedAndTheOthersGetEverything) {
    ServerLimits limits;
    limits.maxBacklogBytes = 64 * 1024;
    Start(limits);
    // A reader that never reads, with small socket buffers so that its backlog shows soon.
    tcp::socket slowSocket(ioc_);
    // The small buffer has to be set before connecting, because the TCP window is agreed on when
    // the connection is made.
    slowSocket.open(tcp::v4());
    slowSocket.set_option(net::socket_base::receive_buffer_size(4096));
    slowSocket.connect({net::ip::make_address("127.0.0.1"), Port()});
    PageSocket slow(std::move(slowSocket));
    slow.handshake("127.0.0.1", "/api/live");
    auto reader = Live();
    ASSERT_TRUE(Eventually([](ServerCounts c) { return c.live == 2; }));

    // One message at a time, each taken by the reader before the next: only the one that does
    // not read falls behind, by far more than the kernel's socket buffers hold.
    const std::string text(16 * 1024, 'x');
    // The bound is 64 KiB, so about four messages of 16 KiB fill the backlog once the kernel's
    // buffers are full. The 1000 rounds, some 16 MB in all, are a limit in case nobody is dropped;
    // normally the count ends the loop much sooner.
    for (std::uint64_t seq = 0; seq < 1000 && server_->Counts().dropped == 0; ++seq) {
        server_->PublishTx(seq, Tx(seq, text), Call("x"));
        ASSERT_EQ(NextOf(*reader, "tx")["tx"]["seq"], seq);
    }
    // One dropped and one still live: the slow client is gone, and the reader, which received
    // every number in turn, is not.
    EXPECT_TRUE(Eventually([](ServerCounts c) { return c.dropped == 1 && c.live == 1; }));
}

TEST_F(ServerTest, APageThatAnswersNoPingIsClosedAfterTheIdleTime) {
    ServerLimits limits;
    limits.idleTimeout = std::chrono::milliseconds(300);
    Start(limits);
    // Beast answers a ping while a read is under way, and this socket has none, so the server
    // hears nothing for the 300 ms. The timeout is counted apart from the clients dropped for
    // their backlog.
    auto silent = Live();  // never read, so its pings go unanswered
    ASSERT_TRUE(Eventually([](ServerCounts c) { return c.live == 1; }));
    EXPECT_TRUE(Eventually([](ServerCounts c) { return c.timedOut == 1 && c.live == 0; }));
    EXPECT_EQ(Get("/api/server").body(),
              R"({"dropped":0,"live":0,"open":1,"refused":0,"timedOut":1})")
        << "the GET itself is the one connection open";
}

// 500 pages connected and idle, and a script's request still answered at once: reported (the
// figure is in BENCHMARKS.md), failed only by an answer so late that the server must have hung,
// never by a slow machine.
TEST_F(ServerTest, FiveHundredIdlePagesLeaveARequestAnsweredAtOnce) {
    // Each page takes two descriptors in this process, its own and the server's, so 500 need 1000,
    // close to the common soft limit of 1024. The limit must be raised before the first is opened.
    RoomForManySockets();
    Start();
    std::vector<std::unique_ptr<PageSocket>> pages;
    for (int i = 0; i < 500; ++i)
        pages.push_back(Live());
    ASSERT_TRUE(Eventually([](ServerCounts c) { return c.live == 500; }));
    // These make 20 states for each of 500 pages, 10000 messages, so the requests timed below
    // compete with real sending. The pages read none of them.
    for (int i = 0; i < 20; ++i)
        server_->PublishState(R"({"time":2})", {"GL-01"});
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        // The time covers connecting, asking and reading the answer, since Get opens a new
        // connection for each request.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Get("/api/state").result_int(), 200u);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // Once sorted, the middle entry of the 20, index 10, serves as the median and the last one is
    // the slowest.
    std::sort(ms.begin(), ms.end());
    std::cout << "GET /api/state with 500 idle pages: median " << ms[ms.size() / 2]
              << " ms, slowest " << ms.back() << " ms\n";
    RecordProperty("median_ms", std::to_string(ms[ms.size() / 2]));
    EXPECT_LT(ms.back(), 2000.0) << "the server did not answer while 500 pages were open";
}

}  // namespace
}  // namespace zsim::serve
