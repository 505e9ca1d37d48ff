#include "ui/host_graph.h"

#include "host/addin/request_gate.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace zv {

namespace {

// How long a replay that found the request gate busy waits before it tries again.
constexpr int kReplayRetryMs = 5;
// The reply to the request that stops the host goes out before the server stops.
constexpr int kCloseDelayMs = 100;

}  // namespace

THostGraph::THostGraph()
    : FFrm(
          [this](const WString& Request) {
            if (!FEndpoint->Replay(Request))
              QTimer::singleShot(kReplayRetryMs, &FFrm, [this, Request] { FFrm.ArmShowForm(Request); });
          },
          [this] { FEndpoint->FormClose(); }) {
  FEndpoint = std::make_unique<THostEndpoint>(THostHooks{
      [this](const WString& Request) { FFrm.ArmShowForm(Request); },
      [this] {
        QMetaObject::invokeMethod(
            &FFrm, [this] { QTimer::singleShot(kCloseDelayMs, &FFrm, [this] { FFrm.ArmClose(); }); },
            Qt::QueuedConnection);
      }});
  RequestGate().SetGuiYield([] {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  });
}

THostGraph::~THostGraph() { FEndpoint->StopServer(); }

}  // namespace zv
