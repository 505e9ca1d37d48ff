#pragma once
// Plain sockets for the HTTP tests: a client that sends bytes as they stand,
// and peers that accept and then stay silent or answer on a schedule.

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zv::test {

// One socket, closed at the end.
class TRawSocket {
 public:
  TRawSocket() = default;
  explicit TRawSocket(int Fd) : FFd(Fd) {}
  ~TRawSocket() { Close(); }
  TRawSocket(TRawSocket&& Other) noexcept : FFd(std::exchange(Other.FFd, -1)) {}
  TRawSocket& operator=(TRawSocket&& Other) noexcept {
    Close();
    FFd = std::exchange(Other.FFd, -1);
    return *this;
  }

  int Fd() const { return FFd; }
  void Close() {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
  }

  // Connects to a literal address; false when the connection was refused.
  bool Connect(const std::string& Address, uint16_t Port) {
    addrinfo Hints{};
    Hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo* Found = nullptr;
    if (getaddrinfo(Address.c_str(), std::to_string(Port).c_str(), &Hints, &Found) != 0)
      throw std::runtime_error("not an address: " + Address);
    Close();
    FFd = ::socket(Found->ai_family, SOCK_STREAM, 0);
    const bool Done = ::connect(FFd, Found->ai_addr, Found->ai_addrlen) == 0;
    freeaddrinfo(Found);
    return Done;
  }
  void Send(std::string_view Bytes) const {
    while (!Bytes.empty()) {
      const ssize_t N = ::send(FFd, Bytes.data(), Bytes.size(), MSG_NOSIGNAL);
      if (N <= 0) return;
      Bytes.remove_prefix(static_cast<size_t>(N));
    }
  }
  // Everything until the peer closes, or what came before Timeout passed.
  std::string ReadAll(std::chrono::milliseconds Timeout = std::chrono::milliseconds(5000)) const {
    std::string Out;
    const auto End = std::chrono::steady_clock::now() + Timeout;
    for (;;) {
      const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
      pollfd P{FFd, POLLIN, 0};
      if (Left.count() <= 0 || ::poll(&P, 1, static_cast<int>(Left.count())) <= 0) return Out;
      char Buffer[4096];
      const ssize_t N = ::recv(FFd, Buffer, sizeof Buffer, 0);
      if (N <= 0) return Out;
      Out.append(Buffer, static_cast<size_t>(N));
    }
  }

 private:
  int FFd = -1;
};

// Sends Request on a new connection to 127.0.0.1 and returns all that came back.
inline std::string Exchange(uint16_t Port, std::string_view Request, const std::string& Address = "127.0.0.1") {
  TRawSocket S;
  if (!S.Connect(Address, Port)) return "refused";
  S.Send(Request);
  return S.ReadAll();
}

// A listening socket on 127.0.0.1 with a free port.
inline TRawSocket Listen(int Backlog) {
  TRawSocket S(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in At{};
  At.sin_family = AF_INET;
  At.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(S.Fd(), reinterpret_cast<sockaddr*>(&At), sizeof At) != 0 || ::listen(S.Fd(), Backlog) != 0)
    throw std::runtime_error("cannot listen");
  return S;
}

inline uint16_t PortOf(const TRawSocket& S) {
  sockaddr_in At{};
  socklen_t Len = sizeof At;
  ::getsockname(S.Fd(), reinterpret_cast<sockaddr*>(&At), &Len);
  return ntohs(At.sin_port);
}

// A peer for one connection: it reads the request's header, then sends each
// part after its pause and closes.
class TScriptedPeer {
 public:
  using TStep = std::pair<std::chrono::milliseconds, std::string>;

  explicit TScriptedPeer(std::vector<TStep> Steps) : FListener(Listen(1)) {
    FThread = std::thread([this, Steps = std::move(Steps)] {
      pollfd P{FListener.Fd(), POLLIN, 0};
      if (::poll(&P, 1, 5000) <= 0) return;  // no client came
      TRawSocket C(::accept(FListener.Fd(), nullptr, nullptr));
      std::string Request;
      while (Request.find("\r\n\r\n") == std::string::npos) {
        char Buffer[1024];
        const ssize_t N = ::recv(C.Fd(), Buffer, sizeof Buffer, 0);
        if (N <= 0) return;
        Request.append(Buffer, static_cast<size_t>(N));
      }
      for (const auto& [Pause, Bytes] : Steps) {
        std::this_thread::sleep_for(Pause);
        C.Send(Bytes);
      }
    });
  }
  ~TScriptedPeer() { FThread.join(); }
  uint16_t Port() const { return PortOf(FListener); }

 private:
  TRawSocket FListener;
  std::thread FThread;
};

// The time a call takes.
template <class F>
std::chrono::milliseconds TimeOf(F&& Call) {
  const auto Start = std::chrono::steady_clock::now();
  Call();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start);
}

}  // namespace zv::test
