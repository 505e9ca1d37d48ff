#pragma once
// The check of one reply of the host against the protocol, made before the
// add-in peer acts on it.

#include "addin_client/peer_json.h"

#include <string_view>

namespace zv::addin {

// Raises EAddinClient naming the first fault of Reply, the answer to Request:
// an error body or "success" false; members other than an optional "Action"
// first and then "success", "type", "msg", "msgtype", "command", "id",
// "docid" and "info", in this order; a member of another kind ("info" is
// always a text); "command", "id" or "docid" not as the request sent them; a
// reply type or message type the add-in does not know; a document action of
// another form than the add-in reads.
void CheckReply(const TJson& Reply, const TJson& Request);

}  // namespace zv::addin
