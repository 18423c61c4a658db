/*
 * Serves HTTP by polling: each call of poll() takes in new connections, reads a chunk from those
 * that still owe a request, hands a whole request to the handler and sends as much of the reply as
 * the socket takes. A Connection holds the state of one exchange, from received bytes through
 * parse() to unsent bytes, and closes its socket when done, failed or late. Impl owns the
 * listening socket and the list, where a closed connection stays until a sweep removes it. Nothing
 * advances between calls, deadlines included, so the owner has to keep calling poll().
 */
#include "devserver/web_server.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cctype>
#include <charconv>
#include <list>
#include <optional>

#include "base/log.h"

namespace tarvo::devserver {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MOST_CONNECTIONS = 64;
constexpr std::size_t LONGEST_HEAD = 16 << 10;
constexpr std::size_t MAX_BODY = 1 << 20;
constexpr auto WHOLE_REPLY = std::chrono::minutes(1);  // for the client to take it
constexpr std::string_view HEAD_END = "\r\n\r\n";

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
  // char.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// An escape counts when from_chars has used both characters after the percent sign: %41 becomes A,
// while in %4g it stops after the 4 and the text stays as it is, like a % with fewer than two
// characters behind it.
std::string percentDecoded(std::string_view text, bool plus_is_space) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int value = 0;
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
      decoded += static_cast<char>(value);
      i += 2;
    } else {
      decoded += plus_is_space && text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

// Cuts at & and = before decoding, so that an escaped separator stays in its value: a=1%262&b
// gives a the value 1&2 and b an empty one. A name that comes again replaces the earlier value.
void addFormFields(std::string_view text, std::map<std::string, std::string>& fields) {
  while (!text.empty()) {
    const std::string_view field = text.substr(0, text.find('&'));
    text.remove_prefix(std::min(text.size(), field.size() + 1));
    const std::size_t equals = field.find('=');
    if (field.empty()) continue;
    fields[percentDecoded(field.substr(0, equals), true)] =
        equals == std::string_view::npos ? "" : percentDecoded(field.substr(equals + 1), true);
  }
}

std::string_view reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// A cut reply promises the whole body and ends half way through it.
std::string replyBytes(const WebReply& reply) {
  // Half is rounded down: of a body of 5 bytes a cut reply sends 2, while Content-Length still
  // says 5.
  const std::string_view body =
      std::string_view(reply.body).substr(0, reply.cut ? reply.body.size() / 2 : std::string::npos);
  return fmt::format(
      "HTTP/1.1 {} {}\r\nContent-Type: application/octet-stream\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
      reply.status, reasonOf(reply.status), reply.body.size(), body);
}

// One request and its reply on a connection of its own. The request must be whole within the deadline: a client that
// sends it slowly, or not at all, is answered with a time-out and let go.
class Connection {
 public:
  // The deadline runs from acceptance, not from the first byte. A socket that cannot be made
  // non-blocking could stall poll(), so it is closed at once.
  Connection(tcp::socket socket, Clock::duration whole_request)
      : socket_(std::move(socket)), deadline_(Clock::now() + whole_request) {
    asio::error_code error;
    socket_.non_blocking(true, error);
    if (error) close();
  }

  bool isOpen() const { return socket_.is_open(); }
  bool isAnswered() const { return !unsent_.empty() || answered_; }
  Clock::time_point deadline() const { return deadline_; }

  // The request, once it has come whole.
  std::optional<WebRequest> read() {
    if (isAnswered() || !isOpen()) return std::nullopt;
    std::array<char, 65536> chunk;
    asio::error_code error;
    // At most 64 KiB a call, so that a body of 1 MiB takes at least 16 polls and the other
    // connections get their turns between. On would_block nothing is appended and the deadline is
    // still checked; the end of the stream is an error like others and closes.
    received_.append(chunk.data(), socket_.read_some(asio::buffer(chunk), error));
    if (error && error != asio::error::would_block) {
      close();
      return std::nullopt;
    }
    if (Clock::now() > deadline_) return refuse(408);
    return parse();
  }

  // The reply gets a deadline of its own in place of the request's. What the socket does not take
  // now waits in unsent_ for later polls.
  void answer(const WebReply& reply) {
    unsent_ = replyBytes(reply);
    answered_ = true;
    deadline_ = Clock::now() + WHOLE_REPLY;
    write();
  }

  // Sends what it can of the reply, and hangs up once all is sent.
  void write() {
    asio::error_code error;
    while (!unsent_.empty() && !error) unsent_.erase(0, socket_.write_some(asio::buffer(unsent_), error));
    // would_block only means that the rest goes out at a later poll.
    if ((error && error != asio::error::would_block) || (answered_ && unsent_.empty()) || Clock::now() > deadline_) {
      close();
    }
  }

  // Harmless on a socket already closed, as errors are ignored. The object stays in the list,
  // which poll() may be walking through.
  void close() {
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  // The empty result keeps the handler out of it: the reply is already set here.
  std::optional<WebRequest> refuse(int status) {
    answer({.status = status});
    return std::nullopt;
  }

  // Starts from the first byte at every read and changes nothing in received_, so an incomplete
  // request is simply tried again when more has come.
  std::optional<WebRequest> parse() {
    const std::size_t head_end = received_.find(HEAD_END);
    if (head_end == std::string::npos) return received_.size() > LONGEST_HEAD ? refuse(431) : std::nullopt;
    if (head_end > LONGEST_HEAD) return refuse(431);
    std::string_view head = std::string_view(received_).substr(0, head_end);
    const std::string_view request_line = head.substr(0, head.find("\r\n"));
    head.remove_prefix(std::min(head.size(), request_line.size() + 2));
    const std::size_t first_space = request_line.find(' ');
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10 and the target is the 6 characters
    // between. Without any space, first_space + 1 wraps to 0, the second search fails too and the
    // line is refused.
    const std::size_t second_space = request_line.find(' ', first_space + 1);
    const std::string_view method = request_line.substr(0, first_space);
    if (second_space == std::string_view::npos || (method != "GET" && method != "POST")) return refuse(400);
    const std::string_view target = request_line.substr(first_space + 1, second_space - first_space - 1);

    WebRequest request;
    std::size_t length = 0;
    bool continues = false;
    bool form = false;
    for (std::string_view rest = head; !rest.empty();) {
      const std::string_view line = rest.substr(0, rest.find("\r\n"));
      rest.remove_prefix(std::min(rest.size(), line.size() + 2));
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) return refuse(400);
      const std::string name = lowerCase(trimmed(line.substr(0, colon)));
      const std::string_view value = trimmed(line.substr(colon + 1));
      // Only a body measured by Content-Length can be read here, so chunked ones are turned down.
      if (name == "transfer-encoding") return refuse(411);
      request.headers[name] = value;
      if (name == "expect") continues = lowerCase(value) == "100-continue";
      if (name == "content-type") form = lowerCase(value).starts_with("application/x-www-form-urlencoded");
      if (name == "content-length" &&
          std::from_chars(value.data(), value.data() + value.size(), length).ptr != value.data() + value.size()) {
        return refuse(400);
      }
    }
    // Comes before the wait for the body, so that a client asking for 100-continue is refused
    // before it sends too much.
    if (length > MAX_BODY) return refuse(413);
    const std::size_t body_start = head_end + HEAD_END.size();
    if (received_.size() < body_start + length) {
      if (continues && !continued_) sendContinue();
      return std::nullopt;
    }

    // The query is split off before decoding, so an escaped question mark remains part of the
    // path.
    const std::string_view path = target.substr(0, target.find('?'));
    request.path = percentDecoded(path, false);
    if (path.size() < target.size()) addFormFields(target.substr(path.size() + 1), request.params);
    request.body = received_.substr(body_start, length);
    // Form fields come after the query's and win where both use a name.
    if (form) addFormFields(request.body, request.params);
    return request;
  }

  void sendContinue() {
    continued_ = true;
    constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
    asio::error_code ignored;
    socket_.write_some(asio::buffer(CONTINUE), ignored);  // so short that the system takes it whole
  }

  tcp::socket socket_;
  Clock::time_point deadline_;
  std::string received_;
  std::string unsent_;
  bool answered_ = false;
  bool continued_ = false;
};

}  // namespace

struct WebServer::Impl {
  // Declared first and so destroyed last: the acceptor and the sockets depend on it. It is never
  // run, since all operations are direct non-blocking calls.
  asio::io_context context;
  tcp::acceptor acceptor{context};
  std::list<Connection> connections;
  Clock::duration whole_request;

  void accept() {
    asio::error_code error;
    for (auto socket = acceptor.accept(error); !error; socket = acceptor.accept(error)) {
      if (connections.size() >= MOST_CONNECTIONS) makeRoom();
      connections.emplace_back(std::move(socket), whole_request);
    }
  }

  // The request that has taken longest gives its place to the newcomer.
  void makeRoom() {
    // New connections go to the back, so the first match is the oldest. If all are answered, the
    // oldest of those goes instead.
    const auto waiting = std::ranges::find_if(connections, [](const Connection& each) { return !each.isAnswered(); });
    logWarn("[stand-in] The web server has {} requests under way: the oldest is let go", connections.size());
    (waiting == connections.end() ? connections.front() : *waiting).close();
    connections.remove_if([](const Connection& each) { return !each.isOpen(); });
  }
};

WebServer::WebServer(int port, std::chrono::steady_clock::duration whole_request) : impl_(std::make_unique<Impl>()) {
  impl_->whole_request = whole_request;
  asio::error_code error;
  tcp::acceptor& acceptor = impl_->acceptor;
  acceptor.open(tcp::v4(), error);
  // Each step runs only if those before it succeeded, so the exception carries the first error.
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (!error) acceptor.non_blocking(true, error);
  if (error) throw std::runtime_error(fmt::format("cannot listen on port {}: {}", port, error.message()));
}

// Defined here because unique_ptr needs the complete Impl to delete it.
WebServer::~WebServer() = default;

// Asks the socket itself, which knows the port the system chose when 0 was requested.
int WebServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void WebServer::poll(const WebHandler& answer) {
  impl_->accept();
  for (Connection& connection : impl_->connections) {
    if (auto request = connection.read()) connection.answer(answer(*request));
    if (connection.isAnswered()) connection.write();
  }
  // Swept after the loop, since erasing the current element inside it would invalidate the
  // iterator.
  impl_->connections.remove_if([](const Connection& each) { return !each.isOpen(); });
}

}  // namespace tarvo::devserver
