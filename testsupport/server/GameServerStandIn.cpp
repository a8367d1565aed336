#include "testsupport/server/GameServerStandIn.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <linux/sockios.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Kest::Testing {

namespace {

using Area = GameServerStandIn::Area;

// Bodies go out in pieces of this size, read from their file while sent.
constexpr size_t kPieceSize = 1 << 20;
constexpr int kAnyRevision = -1;
// Requests a client sends on one connection before the server closes it; the
// library's default of 5 would end every kept-alive connection early.
constexpr size_t kRequestsPerConnection = 1'000'000;

bool SameIgnoringCase(const std::string& a, const char* b)
{
    const size_t length = std::char_traits<char>::length(b);
    if (a.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string NormalisedPath(const std::string& path)
{
    return path.empty() || path.front() != '/' ? "/" + path : path;
}

// --- Connections -----------------------------------------------------------

class ConnectionRegistry;

// One accepted connection while its worker thread serves it.
struct Connection {
    ConnectionRegistry* registry { nullptr };
    // A descriptor of our own for the socket: shutting it down when the server
    // stops can never hit a number the library closed and the system reused.
    int socket { -1 };
    std::atomic<bool> finished { false };
};

// The connection the current worker thread serves; the TLS callback finds it here.
thread_local Connection* t_connection = nullptr;

// Knows every live connection, so that stopping can end those that wait for
// their next request or sit in a stall, instead of waiting out the library's
// keep-alive and read time-outs.
class ConnectionRegistry {
public:
    void Adopt(Connection& connection, int librarySocket)
    {
        // Children the tests start must not hold our sockets open.
        fcntl(librarySocket, F_SETFD, FD_CLOEXEC);
        std::lock_guard<std::mutex> lock(m_mutex);
        connection.socket = fcntl(librarySocket, F_DUPFD_CLOEXEC, 0);
        m_live.insert(&connection);
        if (m_stopping && connection.socket >= 0)
            shutdown(connection.socket, SHUT_RDWR);
    }

    void Forget(Connection& connection)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_live.erase(&connection);
        if (connection.socket >= 0)
            close(connection.socket);
        connection.socket = -1;
    }

    void StopAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        for (Connection* connection : m_live) {
            if (connection->socket >= 0)
                shutdown(connection->socket, SHUT_RDWR);
        }
    }

private:
    std::mutex m_mutex;
    std::set<Connection*> m_live;
    bool m_stopping { false };
};

// Called by OpenSSL on the worker thread as a handshake begins: the first moment
// the connection's socket is known.
void OnTlsEvent(const SSL* ssl, int where, int)
{
    if ((where & SSL_CB_HANDSHAKE_START) && t_connection && t_connection->socket < 0)
        t_connection->registry->Adopt(*t_connection, SSL_get_fd(ssl));
}

// One thread per connection instead of the library's fixed pool: stalled
// replies never keep other clients waiting, however many a test holds.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(ConnectionRegistry& registry)
        : m_registry(registry)
    {
    }

    void enqueue(std::function<void()> work) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        JoinFinished();
        auto connection = std::make_shared<Connection>();
        connection->registry = &m_registry;
        std::thread thread([connection, work = std::move(work)] {
            t_connection = connection.get();
            work();
            t_connection = nullptr;
            connection->registry->Forget(*connection);
            connection->finished = true;
        });
        m_workers.push_back({ std::move(connection), std::move(thread) });
    }

    void shutdown() override
    {
        std::vector<Worker> workers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            workers.swap(m_workers);
        }
        for (Worker& worker : workers)
            worker.thread.join();
    }

private:
    struct Worker {
        std::shared_ptr<Connection> connection;
        std::thread thread;
    };

    void JoinFinished()
    {
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            if (it->connection->finished) {
                it->thread.join();
                it = m_workers.erase(it);
            } else {
                ++it;
            }
        }
    }

    ConnectionRegistry& m_registry;
    std::mutex m_mutex;
    std::vector<Worker> m_workers;
};

// --- Bodies ----------------------------------------------------------------

// The bytes of a reply, from memory or from a file read piece by piece.
class Body {
public:
    explicit Body(const ScriptedReply& reply)
        : m_bytes(reply.body)
    {
        if (reply.bodyFile.empty()) {
            m_size = m_bytes.size();
            m_ok = true;
            return;
        }
        m_file = open(reply.bodyFile.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        m_ok = m_file >= 0 && fstat(m_file, &info) == 0;
        m_size = m_ok ? static_cast<size_t>(info.st_size) : 0;
    }
    ~Body()
    {
        if (m_file >= 0)
            close(m_file);
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    bool Ok() const { return m_ok; }
    size_t Size() const { return m_size; }

    // Points at count bytes from offset; null when the file cannot be read.
    const char* Piece(size_t offset, size_t count)
    {
        if (m_file < 0)
            return m_bytes.data() + offset;
        m_buffer.resize(count);
        size_t done = 0;
        while (done < count) {
            const ssize_t got = pread(m_file, m_buffer.data() + done, count - done, static_cast<off_t>(offset + done));
            if (got <= 0)
                return nullptr;
            done += static_cast<size_t>(got);
        }
        return m_buffer.data();
    }

private:
    std::string m_bytes;
    std::string m_buffer;
    int m_file { -1 };
    size_t m_size { 0 };
    bool m_ok { false };
};

// Where a body interrupted part-way stands.
struct Progress {
    size_t stopAt { 0 };
    bool interrupted { false };
};

bool ValidPackageName(const std::string& name)
{
    // The name becomes part of a file path: letters, digits, "-" and "_" only.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

std::optional<int> ParseRevision(const std::string& text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

enum class Route { AuthV2, Api2, Assets, Api3, Other };

Route RouteOf(const std::string& method, const std::string& path)
{
    if (path == "/api2/auth_v2")
        return Route::AuthV2;
    if (path == "/api2/assets" && method == "GET")
        return Route::Assets;
    if (path.rfind("/api2/", 0) == 0)
        return Route::Api2;
    for (const char* prefix : { "/api3/clans", "/api3/players", "/api3/admin/clans" }) {
        if (path.rfind(prefix, 0) == 0)
            return Route::Api3;
    }
    return Route::Other;
}

std::optional<Area> AreaOf(Route route)
{
    switch (route) {
    case Route::Api2:
        return Area::Api2;
    case Route::Assets:
        return Area::Assets;
    case Route::Api3:
        return Area::Api3;
    default:
        return std::nullopt;
    }
}

struct ScriptedPath {
    std::deque<ScriptedReply> queue;
    std::optional<ScriptedReply> fallback;
};

// A broken fixture fails where the test sets it, not later in a reply.
AuthFixture Checked(AuthFixture auth)
{
    for (const std::string* json : { &auth.account, &auth.extraMembers }) {
        if (!json->empty() && !nlohmann::ordered_json::parse(*json).is_object())
            throw std::invalid_argument("an auth fixture member is not a JSON object: " + *json);
    }
    return auth;
}

}

// --- The server ------------------------------------------------------------

class GameServerStandIn::Impl {
public:
    explicit Impl(Options options);
    ~Impl() { Stop(); }

    void Stop();

    // The members below are guarded by m_mutex.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<RecordedRequest> m_requests;
    std::map<std::string, ScriptedPath> m_scripts;
    std::map<Area, ScriptedReply> m_authFailures;
    AuthFixture m_auth;
    std::string m_session;
    int m_sessionsIssued { 0 };
    std::map<std::string, std::map<int, std::string>> m_packages;
    std::string m_packagesFolder;
    uint64_t m_releases { 0 };
    bool m_stopping { false };

    // Set once, before the server starts.
    TestCertificates m_certificates;
    bool m_recordRequests { true };
    int m_port { 0 };

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    uint64_t Record(const httplib::Request& request);
    ScriptedReply Choose(const httplib::Request& request);
    std::optional<ScriptedReply> TakeScripted(const std::string& method, const std::string& path);
    ScriptedReply BuiltIn(Route route, const httplib::Request& request);
    ScriptedReply Authorize();
    ScriptedReply Package(const httplib::Request& request) const;
    void Send(const httplib::Request& request, httplib::Response& response, const ScriptedReply& reply, uint64_t arrival);

    bool Sleep(std::chrono::milliseconds duration);
    bool WaitForRelease(uint64_t arrival);
    void WaitUntilStopped();
    void Reset(int socket);

    ConnectionRegistry m_connections;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_listener;
};

GameServerStandIn::Impl::Impl(Options options)
    : m_auth(Checked(std::move(options.auth)))
    , m_packagesFolder(std::move(options.packagesFolder))
    , m_certificates(options.certificates.Empty() ? TestCertificates::ForThisRun() : options.certificates)
    , m_recordRequests(options.recordRequests)
{
    // A client that goes away while a reply is written would otherwise end the
    // whole process: OpenSSL writes to the socket without MSG_NOSIGNAL.
    std::signal(SIGPIPE, SIG_IGN);

    m_authFailures[Area::Api2] = ScriptedReply::Api2Status(401);
    m_authFailures[Area::Api3] = ScriptedReply::Unauthorized();
    m_authFailures[Area::Assets] = ScriptedReply::Unauthorized();

    m_server = std::make_unique<httplib::SSLServer>(
        m_certificates.serverCertificateFile.c_str(), m_certificates.serverKeyFile.c_str());
    if (!m_server->is_valid())
        throw std::runtime_error("the stand-in server cannot use " + m_certificates.serverCertificateFile);
    SSL_CTX_set_info_callback(m_server->ssl_context(), OnTlsEvent);
    m_server->new_task_queue = [this] { return new ConnectionThreads(m_connections); };
    m_server->set_socket_options([](int socket) {
        httplib::default_socket_options(socket);
        fcntl(socket, F_SETFD, FD_CLOEXEC);
    });
    // Small replies must not wait for the acknowledgement of the headers, and a
    // reset must not drop body bytes still held back by Nagle's algorithm.
    m_server->set_tcp_nodelay(true);
    m_server->set_keep_alive_max_count(kRequestsPerConnection);

    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Patch(".*", handler);
    m_server->Delete(".*", handler);
    m_server->Options(".*", handler);

    if (options.port == 0)
        m_port = m_server->bind_to_any_port("127.0.0.1");
    else
        m_port = m_server->bind_to_port("127.0.0.1", options.port) ? options.port : -1;
    if (m_port <= 0)
        throw std::runtime_error("the stand-in server cannot listen on 127.0.0.1:" + std::to_string(options.port));

    m_listener = std::thread([this] { m_server->listen_after_bind(); });
    // Stop must find the accept loop running, or stopping it would be missed.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServerStandIn::Impl::Stop()
{
    // Connections close before the waits end, so that a reply cut short by
    // stopping can never reach its client as a complete one.
    m_connections.StopAll();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_listener.joinable()) {
        m_server->stop();
        // Returns once every connection's thread has ended.
        m_listener.join();
    }
}

void GameServerStandIn::Impl::Handle(const httplib::Request& request, httplib::Response& response)
{
    const uint64_t arrival = Record(request);
    Send(request, response, Choose(request), arrival);
}

uint64_t GameServerStandIn::Impl::Record(const httplib::Request& request)
{
    if (!m_recordRequests) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_releases;
    }
    RecordedRequest recorded;
    recorded.method = request.method;
    const size_t question = request.target.find('?');
    recorded.path = request.target.substr(0, question);
    if (question != std::string::npos)
        recorded.query = request.target.substr(question + 1);
    for (const auto& [name, value] : request.headers) {
        // The library adds the addresses of both ends as headers of its own.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
            continue;
        recorded.headers.emplace_back(name, value);
    }
    recorded.body = request.body;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(std::move(recorded));
    m_changed.notify_all();
    return m_releases;
}

ScriptedReply GameServerStandIn::Impl::Choose(const httplib::Request& request)
{
    const Route route = RouteOf(request.method, request.path);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const std::optional<Area> area = AreaOf(route)) {
        const bool accepted = !m_session.empty() && request.has_param("session")
            && request.get_param_value("session") == m_session;
        if (!accepted)
            return m_authFailures[*area];
    }
    if (std::optional<ScriptedReply> scripted = TakeScripted(request.method, request.path))
        return std::move(*scripted);
    return BuiltIn(route, request);
}

std::optional<ScriptedReply> GameServerStandIn::Impl::TakeScripted(const std::string& method, const std::string& path)
{
    auto found = m_scripts.find(method + " " + path);
    if (found == m_scripts.end()) {
        size_t longest = 0;
        for (auto it = m_scripts.begin(); it != m_scripts.end(); ++it) {
            const std::string& key = it->first;
            if (key.back() != '*' || key.rfind(method + " ", 0) != 0)
                continue;
            const std::string prefix = key.substr(method.size() + 1, key.size() - method.size() - 2);
            if (path.rfind(prefix, 0) == 0 && (found == m_scripts.end() || prefix.size() > longest)) {
                found = it;
                longest = prefix.size();
            }
        }
    }
    if (found == m_scripts.end())
        return std::nullopt;
    ScriptedPath& script = found->second;
    if (!script.queue.empty()) {
        ScriptedReply reply = std::move(script.queue.front());
        script.queue.pop_front();
        return reply;
    }
    return script.fallback;
}

ScriptedReply GameServerStandIn::Impl::BuiltIn(Route route, const httplib::Request& request)
{
    const std::string& method = request.method;
    switch (route) {
    case Route::AuthV2:
        if (method == "POST")
            return Authorize();
        if (method == "DELETE")
            return ScriptedReply::Json(200, R"({"status":0})");
        break;
    case Route::Api2:
        if (method == "POST") {
            nlohmann::ordered_json reply { { "status", 0 } };
            if (request.path == "/api2/user_signed_in" && !m_auth.account.empty())
                reply["account"] = nlohmann::ordered_json::parse(m_auth.account);
            return ScriptedReply::Json(200, reply.dump());
        }
        break;
    case Route::Assets:
        return Package(request);
    case Route::Api3:
        return ScriptedReply::Json(200, "{}");
    case Route::Other:
        break;
    }
    return ScriptedReply::NotFound();
}

ScriptedReply GameServerStandIn::Impl::Authorize()
{
    m_session = m_auth.session.empty() ? "session-" + std::to_string(++m_sessionsIssued) : m_auth.session;
    nlohmann::ordered_json reply {
        { "status", 0 },
        { "uid", m_auth.uid },
        { "session", m_session },
        { "guid", m_auth.guid },
    };
    if (m_auth.installId)
        reply["installId"] = *m_auth.installId;
    if (!m_auth.account.empty())
        reply["account"] = nlohmann::ordered_json::parse(m_auth.account);
    if (!m_auth.extraMembers.empty()) {
        const nlohmann::ordered_json extra = nlohmann::ordered_json::parse(m_auth.extraMembers);
        for (const auto& [name, value] : extra.items())
            reply[name] = value;
    }
    if (m_auth.assetsVersion)
        reply["assets_version"] = *m_auth.assetsVersion;
    return ScriptedReply::Json(200, reply.dump());
}

ScriptedReply GameServerStandIn::Impl::Package(const httplib::Request& request) const
{
    const std::string pak = request.get_param_value("pak");
    const std::optional<int> revision = ParseRevision(request.get_param_value("myrev"));
    if (ValidPackageName(pak)) {
        if (auto registered = m_packages.find(pak); registered != m_packages.end()) {
            for (int key : { revision.value_or(kAnyRevision), kAnyRevision }) {
                if (auto file = registered->second.find(key); file != registered->second.end())
                    return ScriptedReply::File(file->second);
            }
        }
        if (!m_packagesFolder.empty()) {
            const fs::path folder(m_packagesFolder);
            std::vector<fs::path> candidates;
            if (revision)
                candidates.push_back(folder / pak / (std::to_string(*revision) + ".zip"));
            candidates.push_back(folder / (pak + ".zip"));
            for (const fs::path& candidate : candidates) {
                std::error_code error;
                if (fs::is_regular_file(candidate, error))
                    return ScriptedReply::File(candidate.string());
            }
        }
    }
    return ScriptedReply::NotFound(R"({"error":"unknown package"})");
}

void GameServerStandIn::Impl::Send(const httplib::Request& request, httplib::Response& response,
    const ScriptedReply& reply, uint64_t arrival)
{
    using Interruption = ScriptedReply::Interruption;
    // Returning early below leaves a connection that was reset or that Stop
    // has already shut down: whatever the library still writes goes nowhere.
    const int socket = SSL_get_fd(request.ssl);
    if (reply.delay.count() > 0 && !Sleep(reply.delay))
        return;
    const bool beforeHeaders = reply.interruptAfter == ScriptedReply::BeforeHeaders;
    if (reply.interruption == Interruption::NeverAnswer) {
        WaitUntilStopped();
        return;
    }
    if (reply.interruption == Interruption::Stall && beforeHeaders && !WaitForRelease(arrival))
        return;
    if (reply.interruption == Interruption::Reset && beforeHeaders) {
        Reset(socket);
        return;
    }

    response.status = reply.status;
    std::string contentType = reply.contentType;
    for (const auto& [name, value] : reply.headers) {
        if (SameIgnoringCase(name, "Content-Type"))
            contentType = value;
        else
            response.set_header(name.c_str(), value);
    }

    auto body = std::make_shared<Body>(reply);
    if (!body->Ok()) {
        response.status = 500;
        response.set_content("the stand-in cannot read " + reply.bodyFile, "text/plain");
        return;
    }
    const bool interrupts = (reply.interruption == Interruption::Stall || reply.interruption == Interruption::Reset)
        && !beforeHeaders && reply.interruptAfter < body->Size();
    const bool chunked = reply.framing == ScriptedReply::Framing::Chunked;
    if (!interrupts && !chunked && (reply.bodyFile.empty() || body->Size() == 0)) {
        response.set_content(reply.body, contentType.c_str());
        return;
    }

    auto progress = std::make_shared<Progress>();
    progress->stopAt = interrupts ? reply.interruptAfter : body->Size();
    const Interruption interruption = reply.interruption;
    // Sends the next piece; at the interruption point stalls or resets first.
    auto next = [this, body, progress, interruption, socket, arrival](size_t offset, size_t room, httplib::DataSink& sink) {
        if (!progress->interrupted && offset >= progress->stopAt && offset < body->Size()) {
            progress->interrupted = true;
            if (interruption == Interruption::Reset) {
                Reset(socket);
                return false;
            }
            if (!WaitForRelease(arrival))
                return false;
            progress->stopAt = body->Size();
        }
        const size_t count = std::min({ progress->stopAt - offset, room, kPieceSize });
        const char* piece = body->Piece(offset, count);
        return piece && sink.write(piece, count);
    };
    if (chunked) {
        response.set_chunked_content_provider(contentType.c_str(), [body, next](size_t offset, httplib::DataSink& sink) {
            if (offset >= body->Size()) {
                sink.done();
                return true;
            }
            return next(offset, body->Size() - offset, sink);
        });
    } else {
        response.set_content_provider(body->Size(), contentType.c_str(), next);
    }
}

bool GameServerStandIn::Impl::Sleep(std::chrono::milliseconds duration)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_changed.wait_for(lock, duration, [this] { return m_stopping; });
}

bool GameServerStandIn::Impl::WaitForRelease(uint64_t arrival)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopping || m_releases != arrival; });
    return !m_stopping;
}

void GameServerStandIn::Impl::WaitUntilStopped()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopping; });
}

void GameServerStandIn::Impl::Reset(int socket)
{
    // A reset drops whatever still waits in the send queue, so the bytes
    // already written leave first.
    for (int i = 0; i < 2000; ++i) {
        int unsent = 0;
        if (ioctl(socket, SIOCOUTQNSD, &unsent) != 0 || unsent == 0)
            break;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Disconnecting a connected TCP socket sends a reset (RST) at once.
    sockaddr disconnect {};
    disconnect.sa_family = AF_UNSPEC;
    connect(socket, &disconnect, sizeof disconnect);
}

// --- Public interface ------------------------------------------------------

GameServerStandIn::GameServerStandIn()
    : GameServerStandIn(Options {})
{
}

GameServerStandIn::GameServerStandIn(Options options)
    : m_impl(std::make_unique<Impl>(std::move(options)))
{
}

GameServerStandIn::~GameServerStandIn() = default;

std::string GameServerStandIn::BaseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(m_impl->m_port);
}

int GameServerStandIn::Port() const
{
    return m_impl->m_port;
}

const std::string& GameServerStandIn::CaFile() const
{
    return m_impl->m_certificates.caFile;
}

void GameServerStandIn::Script(const std::string& method, const std::string& path, ScriptedReply reply)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_scripts[method + " " + NormalisedPath(path)].queue.push_back(std::move(reply));
}

void GameServerStandIn::ScriptDefault(const std::string& method, const std::string& path, ScriptedReply reply)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_scripts[method + " " + NormalisedPath(path)].fallback = std::move(reply);
}

void GameServerStandIn::SetAuthFailure(Area area, ScriptedReply reply)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_authFailures[area] = std::move(reply);
}

void GameServerStandIn::ReleaseStalls()
{
    {
        std::lock_guard<std::mutex> lock(m_impl->m_mutex);
        ++m_impl->m_releases;
    }
    m_impl->m_changed.notify_all();
}

void GameServerStandIn::SetAuth(AuthFixture auth)
{
    AuthFixture checked = Checked(std::move(auth));
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_auth = std::move(checked);
}

void GameServerStandIn::IssueSession(const std::string& session)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_session = session;
}

std::string GameServerStandIn::Session() const
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    return m_impl->m_session;
}

void GameServerStandIn::AddPackage(const std::string& pak, const std::string& zipFile)
{
    AddPackage(pak, kAnyRevision, zipFile);
}

void GameServerStandIn::AddPackage(const std::string& pak, int fromRevision, const std::string& zipFile)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_packages[pak][fromRevision] = zipFile;
}

std::vector<RecordedRequest> GameServerStandIn::Requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    return m_impl->m_requests;
}

bool GameServerStandIn::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_impl->m_mutex);
    return m_impl->m_changed.wait_for(lock, timeout, [&] { return m_impl->m_requests.size() >= count; });
}

void GameServerStandIn::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    m_impl->m_requests.clear();
}

void GameServerStandIn::Stop()
{
    m_impl->Stop();
}

std::string GameServerStandIn::RefusedUrl()
{
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (probe >= 0)
        close(probe);
    if (port == 0)
        throw std::runtime_error("no free loopback port to close again");
    // Bound but never listening, then closed: nothing accepts on it.
    return "https://127.0.0.1:" + std::to_string(port);
}

}
