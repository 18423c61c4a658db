#include "devserver/web_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvo::devserver {
namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr const char* CONTENT_TYPE = "application/octet-stream";
constexpr std::size_t THREADS = 2;
constexpr std::size_t MAX_BODY = 1 << 20;
const WebReply SHUTTING_DOWN{.status = 503};

void writeReply(const WebReply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.cut) return response.set_content(reply.body, CONTENT_TYPE);
  const auto write_half = [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
    sink.write(body.data(), body.size() / 2);
    return false;
  };
  response.set_content_provider(reply.body.size(), CONTENT_TYPE, write_half);
}

}  // namespace

struct WebServer::Impl {
  struct Job {
    WebRequest request;
    std::promise<WebReply> reply;
  };

  // On a listener thread.
  WebReply awaitAnswer(const httplib::Request& request) {
    std::unique_lock lock(mutex);
    if (stopping) return SHUTTING_DOWN;
    jobs.push_back({{request.path, {request.params.begin(), request.params.end()}, request.body}, {}});
    auto reply = jobs.back().reply.get_future();
    lock.unlock();
    return reply.get();
  }

  std::vector<Job> takeJobs(bool last) {
    const std::lock_guard lock(mutex);
    stopping = last;
    return std::exchange(jobs, {});
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;

  std::mutex mutex;
  std::vector<Job> jobs;
  bool stopping = false;
};

WebServer::WebServer(int port) : impl_(std::make_unique<Impl>()) {
  httplib::Server& server = impl_->server;
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    writeReply(impl_->awaitAnswer(request), response);
  };
  server.Get(".*", handle).Post(".*", handle);
  server.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
  server.set_keep_alive_max_count(1).set_payload_max_length(MAX_BODY);

  impl_->port = port == 0 ? server.bind_to_any_port(HOST) : server.bind_to_port(HOST, port) ? port : -1;
  if (impl_->port < 0) throw std::runtime_error(fmt::format("cannot listen on port {}", port));
  impl_->thread = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();  // Before that, it would not hear stop().
}

WebServer::~WebServer() {
  for (auto& job : impl_->takeJobs(true)) job.reply.set_value(SHUTTING_DOWN);
  impl_->server.stop();
  impl_->thread.join();
}

int WebServer::port() const { return impl_->port; }

void WebServer::poll(const WebHandler& answer) {
  for (auto& job : impl_->takeJobs(false)) job.reply.set_value(answer(job.request));
}

}  // namespace tarvo::devserver
