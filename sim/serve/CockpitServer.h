// The cockpit's HTTP and WebSocket server (Boost.Beast on Asio): every connection on one I/O
// thread, event-driven, so that any number of tabs and idle connections cost a socket each and
// never a thread. The page and its protocol are in sim/serve/protocol.md.
//
// Threads. The simulation thread (the one that runs the run) hands over what the page shows with
// NewRun, PublishState and PublishTx, and takes the page's checked input with TakeInbox; nothing
// on the server's threads ever touches the run. The I/O thread owns every socket and everything
// the connections share (the latest state, the radio log, the clips); the simulation thread's
// hand-overs reach it as posted jobs, so no lock guards them (the inbox has a mutex of its own).
// A transmission's speech is slow next to a request (a tenth of a second and more), so it is
// made on a speech thread of its own and the finished clip is posted back to the I/O thread.
//
// Ownership. A connection is owned by the completion handlers of its pending operations (each
// holds a shared_ptr to it), so it lives exactly as long as it has a read or a write under way;
// the server keeps only plain pointers to the open ones (to send to them and to close them at
// Stop), which each connection removes itself from as it is destroyed. A message is one
// immutable text shared by every connection it is queued for, and freed when the last has sent
// or dropped it.
//
// Bounds. At most `maxConnections` connections at once (HTTP and WebSocket together); one
// beyond is answered 503 and closed. A request must arrive whole within `requestTimeout`, its
// header within 8 KiB and its body within `maxRequestBody`; a kept-alive connection idle that
// long is closed. What waits to go to one WebSocket is the radio log since it last took one,
// the replies to its input, and only the newest state (a newer state replaces one not yet
// sent); when the waiting log and replies pass `maxBacklogBytes` the connection is dropped, and
// one whose page sends nothing for `idleTimeout` (not even the answer to a ping) is closed. The
// radio log keeps its latest 2000 entries, the clip cache its latest 16 clips, the inbox and the
// speech queue have fixed caps: nothing grows with time or with the number of tabs but the
// sockets themselves.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/audio/RadioTimeline.h"
#include "sim/serve/Requests.h"

namespace zsim::serve {

struct ServerLimits {
    std::size_t maxConnections = 1000;
    std::size_t maxBacklogBytes = 1 << 20;  // per WebSocket
    std::size_t maxRequestBody = 16 * 1024;
    std::size_t maxRecording = 2 << 20;  // POST /api/say: a minute of 16 kHz speech, 16 bit
    std::size_t maxRecordings = 4;       // recordings waiting for the simulation thread
    std::size_t maxMessage = 16 * 1024;  // one WebSocket message from the page
    std::size_t maxSpeechJobs = 32;      // clips waiting for the speech thread; beyond: 503
    std::size_t maxInbox = 4096;         // input waiting for the simulation thread; beyond: 503
    std::chrono::milliseconds requestTimeout{30000};
    std::chrono::milliseconds idleTimeout{30000};
};

// A transmission's speech as WAV bytes (empty: none); called on the speech thread.
using SpeechMaker = std::function<std::string(const audio::RadioCall& call, std::uint64_t seq)>;

// Connections and what became of them, readable from any thread (for tests, benchmarks and the
// log).
struct ServerCounts {
    std::size_t open = 0;      // connections now open, HTTP and WebSocket
    std::size_t live = 0;      // of them, WebSockets
    std::size_t refused = 0;   // answered 503 for want of room, since the start
    std::size_t dropped = 0;   // WebSockets dropped for a backlog past the bound, since the start
    std::size_t timedOut = 0;  // WebSockets closed for a silent page, since the start
};

class CockpitServer {
public:
    // `loopbackOnly`: answer only requests whose Host names a loopback address (a server bound
    // to the loopback address; sim/serve/RequestGate.h says why).
    CockpitServer(bool loopbackOnly, ServerLimits limits, SpeechMaker speech);
    ~CockpitServer();  // Stop()
    CockpitServer(const CockpitServer&) = delete;
    CockpitServer& operator=(const CockpitServer&) = delete;

    // Binds and listens without serving yet: "" on success, else the reason. The socket never
    // shares its port with another (no SO_REUSEPORT), so a port in use is refused. Port 0 picks a
    // free one.
    std::string Listen(const std::string& address, int port);
    int Port() const;
    // Serves on the I/O thread until Stop.
    void Start();
    // Closes every connection and ends the server's threads. Safe to call twice.
    void Stop();

    // ---- the simulation thread's side ---------------------------------------------------------
    // A run begins: `runId` names it, `world` is its bodies and bases (JSON). Every open page is
    // told and starts afresh; the log, the state and the clips of the run before are dropped.
    void NewRun(const std::string& runId, const std::string& world);
    // The state as the page shows it (JSON) and the vessels an input may name.
    void PublishState(const std::string& state, std::vector<std::string> vessels);
    // Transmission `seq` (from 0 in each run) as the log shows it (JSON) and what its speech is
    // made from.
    void PublishTx(std::uint64_t seq, const std::string& entry, audio::RadioCall call);
    // The input checked since the last call, in the order it came.
    std::vector<Request> TakeInbox();

    ServerCounts Counts() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zsim::serve
