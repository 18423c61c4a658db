/*
 * Runs HTTP transfers on one curl multi handle, stepped each frame by the scheduler. Sending adds
 * a Transfer to a list; an update first drops those whose `on_done` is empty, then lets curl move
 * bytes, marks the ended ones and reports. `on_done` and `on_progress` run only in that last step,
 * outside curl's own calls, so a handler may send again.
 */
#include "platform/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <vector>

#include "base/runtime.h"
#include "base/scheduler.h"

namespace tarvo {
namespace {

constexpr long CONNECT_SECONDS = 10;
// With the limit of one byte a second, this ends a transfer after 20 seconds of near silence; a
// long download that keeps moving has no time limit.
constexpr long STALL_SECONDS = 20;
constexpr long MAX_REDIRECTS = 5;

// Bytes are taken as unsigned, since isalnum is undefined for negative values. Each byte of a
// UTF-8 letter is escaped by itself: "é" becomes "%C3%A9".
std::string percentEncode(std::string_view text) {
  std::string encoded;
  for (const unsigned char letter : text) {
    const bool plain = std::isalnum(letter) || std::string_view("-._~").find(letter) != std::string_view::npos;
    encoded += plain ? std::string(1, letter) : fmt::format("%{:02X}", letter);
  }
  return encoded;
}

// Owns one easy handle and its header list. Curl holds this object's address, so it must stay
// where it is: it cannot be copied, and the list keeps it by unique_ptr.
class Transfer {
 public:
  Transfer(CURLM* multi, const HttpRequest& request) : multi_(multi), max_size_(request.max_size) {
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");  // Addresses come from servers.
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Abandoning a transfer does not wait for its name look-up.
    set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_PRIVATE, this);
    if (request.url.starts_with("http://127.0.0.1:")) set(CURLOPT_PROXY, "");
    for (const std::string& header : request.headers) headers_ = curl_slist_append(headers_, header.c_str());
    if (request.post_body) {
      // Below, the size goes before the body, since curl then copies that many bytes; otherwise
      // the copy would stop at the first zero byte.
      headers_ = curl_slist_append(headers_, ("Content-Type: " + request.content_type).c_str());
      set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.post_body->size()));
      set(CURLOPT_COPYPOSTFIELDS, request.post_body->c_str());
    }
    if (headers_) set(CURLOPT_HTTPHEADER, headers_);
    // A handle that was not added yields no end message, so the failure is recorded here.
    // `on_done` is set only after this constructor, and a later update reports to it.
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) finish(CURLE_FAILED_INIT);
  }

  ~Transfer() {
    // The handle leaves the multi before it is freed; the header list goes last, as curl uses it
    // without copying.
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }

  Transfer(const Transfer&) = delete;

  void finish(CURLcode outcome) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    // A failed transfer can still have status 200, as when its body grows too large; this text is
    // what then keeps `ok()` false.
    if (outcome != CURLE_OK) response_.error = curl_easy_strerror(outcome);
    finished_ = true;
  }

  void report() {
    const std::size_t received = response_.body.size();
    if (std::exchange(reported_, received) != received) on_progress(received);
    // Emptied before the call, so the handler cannot run twice, and the next update erases the
    // transfer.
    if (finished_) std::exchange(on_done, {})(response_);
  }

  Callback<const HttpResponse&> on_done;
  Callback<std::size_t> on_progress;

 private:
  template <typename Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(easy_, option, value);
  }

  static std::size_t receive(char* bytes, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // Taking fewer bytes than offered makes curl fail the transfer. A body of exactly `max_size_`
    // passes.
    if (transfer.response_.body.size() + size > transfer.max_size_) return 0;
    transfer.response_.body.append(bytes, size);
    return size;
  }

  CURLM* multi_;
  CURL* easy_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  std::size_t max_size_;
  HttpResponse response_;
  std::size_t reported_ = 0;
  bool finished_ = false;
};

}  // namespace

std::string encodeForm(const std::map<std::string, std::string>& fields) {
  std::string form;
  for (const auto& [name, value] : fields) {
    form += fmt::format("{}{}={}", form.empty() ? "" : "&", percentEncode(name), percentEncode(value));
  }
  return form;
}

struct HttpClient::Impl : Owner {
  void update() {
    std::erase_if(transfers, [](const auto& transfer) { return !transfer->on_done; });
    if (transfers.empty()) return;
    int running = 0;
    // Without `meanwhile` this is one step a frame. With it the frame is held until nothing runs,
    // waiting up to a millisecond a round.
    while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0 && meanwhile) {
      meanwhile();
      curl_multi_poll(multi.get(), nullptr, 0, 1, nullptr);
    }
    int left = 0;
    while (const CURLMsg* ended = curl_multi_info_read(multi.get(), &left)) {
      Transfer* transfer = nullptr;
      curl_easy_getinfo(ended->easy_handle, CURLINFO_PRIVATE, &transfer);
      transfer->finish(ended->data.result);
    }
    // By index, and only those that were there: a handler may start the next.
    for (std::size_t i = 0, count = transfers.size(); i < count; ++i) transfers[i]->report();
  }

  // Declared before the transfers and so destroyed after them: their destructors still use it.
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::function<void()> meanwhile;
};

HttpClient::HttpClient() {
  // Must come before Impl, which makes the multi handle; being static, it runs once a process.
  [[maybe_unused]] static const CURLcode INITIALISED = curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_ = std::make_unique<Impl>();
  scheduler().everyFrame(*impl_, [this](double) { impl_->update(); });
}

HttpClient::~HttpClient() = default;

void HttpClient::send(const HttpRequest& request, const Owner& owner, std::function<void(const HttpResponse&)> on_done,
                      std::function<void(std::size_t)> on_progress) {
  Transfer& transfer = *impl_->transfers.emplace_back(std::make_unique<Transfer>(impl_->multi.get(), request));
  transfer.on_done = {owner, std::move(on_done)};
  transfer.on_progress = {owner, std::move(on_progress)};
}

void HttpClient::finishWithinFrames(std::function<void()> meanwhile) { impl_->meanwhile = std::move(meanwhile); }

HttpClient& httpClient() { return service<HttpClient>(); }

}  // namespace tarvo
