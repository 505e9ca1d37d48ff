#pragma once
// THostGraph: the hidden main form and the endpoint wired together as the host
// runs them: a command whose dialog opens is replayed on the GUI thread, a
// replay that finds the gate busy is tried again shortly after, and the stop
// request closes the form once its reply has gone.

#include "host/endpoint/host_endpoint.h"
#include "ui/frm_host.h"

#include <memory>

namespace zv {

class THostGraph {
 public:
  // GUI thread, with a QApplication. The server is not started yet.
  THostGraph();
  // Stops the server first: its connection threads reach the form.
  ~THostGraph();
  THostGraph(const THostGraph&) = delete;
  THostGraph& operator=(const THostGraph&) = delete;

  THostEndpoint& Endpoint() { return *FEndpoint; }
  TFrmHost& Form() { return FFrm; }

 private:
  // Made after the form, whose hooks reach it; the form goes first.
  std::unique_ptr<THostEndpoint> FEndpoint;
  TFrmHost FFrm;
};

}  // namespace zv
