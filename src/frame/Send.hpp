// The game's one message bus: model code publishes here, views, windows and managers subscribe.
#pragma once

#include <any>
#include <initializer_list>

#include "frame/BaseSend.hpp"
#include "frame/SendType.hpp"

// Use:
//   Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(this, &MainWindow::OnGoldChange));
//   Send::SendMsg(SendType::PlateLockChange, {std::any(int32_t{index})});
//   void MainWindow::OnGoldChange(BroadcastPayload& objs) { auto now = std::any_cast<double>(objs.at(1)); }
// Payload types are exact: an int32_t must be read as int32_t; a wrong type or index throws out of SendMsg.
class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType _type, const BroadcastCallBack& _callback) {
        Instance().BaseRegisterMsg(_type, _callback);
    }
    static void UnregisterMsg(SendType _type, const BroadcastCallBack& _callback) {
        Instance().BaseUnregisterMsg(_type, _callback);
    }
    static void SendMsg(SendType _type, BroadcastPayload& _objs) { Instance().BaseSendMsg(_type, _objs); }
    static void SendMsg(SendType _type, BroadcastPayload&& _objs) { Instance().BaseSendMsg(_type, _objs); }
    // For a payload built in the call: Send::SendMsg(SendType::AddFruit, {std::any(plate), ...}). The values
    // go into a payload the bus keeps for reuse (one per level of sends made from inside receivers), so
    // such a send allocates nothing once warm; receivers must not keep a reference to it.
    static void SendMsg(SendType _type, std::initializer_list<std::any> _objs);
    // For kinds with no payload: every such send shares EmptyPayload().
    static void SendMsg(SendType _type);

    // The one zero-length payload. Receivers must not add to it.
    static BroadcastPayload& EmptyPayload();
};
