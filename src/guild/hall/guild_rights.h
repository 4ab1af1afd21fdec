#pragma once

namespace vorn::GuildRights {

/// The buttons of the action menu that a viewer gets for one member. Viewing a profile is open to everyone.
struct MemberActions {
  bool view = true;
  bool promote = false;
  bool demote = false;
  bool kick = false;

  int Count() const { return view + promote + demote + kick; }
};

/// What a viewer of `viewerRole` may do to a member of `memberRole`; `isSelf` when the member is the viewer.
MemberActions ForMember(int viewerRole, int memberRole, bool isSelf);

/// The slogan and the flag.
inline bool MayEdit(int role) { return role < 3; }
inline bool MayRename(int role) { return role < 2; }
/// Seeing the red dot of waiting requests, and accepting or declining them.
inline bool MayAnswerRequests(int role) { return role < 4; }
inline bool MayRecruit(int role) { return role <= 2; }

}  // namespace vorn::GuildRights
