#pragma once

#include "net/realtime/smart_fox_basic.h"

namespace vorn {

/// A connection without a server of its own that outlives scene loads and is reached through API.
template <typename Self>
class SpareConnection : public SmartFoxBasic {
 public:
  static inline Ref<Self> API;

 protected:
  void OnCreate() override {
    GetNode()->KeepAcrossScenes();
    API = static_cast<Self*>(this);
  }
};

class SFSBoss : public SpareConnection<SFSBoss> {};

class SFSService : public SpareConnection<SFSService> {};

class SFSReport : public SpareConnection<SFSReport> {
 protected:
  void OnLogin(const RealtimeEvent& event) override;
};

/// A scene may name it; it does nothing.
class SmartFoxBoss : public Component {};

}  // namespace vorn
