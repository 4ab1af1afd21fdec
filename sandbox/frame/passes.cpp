/*
 * Keeps each one-time secret under its text in passes_, and lists it again by session and by
 * expiry. Issue drops the expired ones and makes room before it enters a new secret everywhere.
 * Redeeming erases the pass at once but can leave its text in the session's list and the expiry
 * queue, so a text found there counts only while passes_ still has it. A session's live count and
 * its entry in byLive_ must change together, or dropFromFullest would pick the wrong session.
 */
#include "sandbox/frame/passes.h"

#include <algorithm>

#include "sandbox/frame/secrets.h"

namespace vorn::sandbox {

Passes::Passes(Clock::duration life, size_t mostOfSession, size_t most)
    : life_(life), mostOfSession_(mostOfSession), most_(most) {}

std::string Passes::Issue(const std::string& session, const std::string& holder) {
  const Clock::time_point now = Clock::now();
  dropExpired(now);
  // The session's own bound comes first, so that a session already at it gives up its own oldest
  // secret before another's is dropped.
  makeRoom(session, 1);
  while (passes_.size() >= most_) dropFromFullest();
  // Looked up only now, since making room may have erased the session's entry along with its last
  // live secret.
  Issued& issued = ofSession_[session];
  // Redeemed secrets stay in the session's list until it is twice its bound; then it is made afresh of the live ones.
  if (issued.secrets.size() >= 2 * mostOfSession_) {
    std::erase_if(issued.secrets, [this](const std::string& secret) { return !passes_.contains(secret); });
  }
  std::string secret = NewSecret();
  passes_[secret] = {session, holder, now + life_};
  issued.secrets.push_back(secret);
  setLive(session, issued, issued.live + 1);
  // All passes have the same life, so appending keeps the earliest expiry at the front, where
  // dropExpired stops looking.
  byExpiry_.emplace_back(now + life_, secret);
  return secret;
}

std::optional<std::string> Passes::Redeem(const std::string& secret) {
  const auto pass = passes_.find(secret);
  if (pass == passes_.end()) return std::nullopt;
  const bool live = pass->second.expiry >= Clock::now();
  // Copied before forget erases the pass that holds it. An expired secret is forgotten too, but
  // yields no holder.
  std::string holder = pass->second.holder;
  forget(pass);
  if (!live) return std::nullopt;
  return holder;
}

std::string Passes::SessionOf(const std::string& secret) const {
  const auto pass = passes_.find(secret);
  return pass == passes_.end() || pass->second.expiry < Clock::now() ? "" : pass->second.session;
}

void Passes::EndSession(const std::string& session) {
  const auto issued = ofSession_.find(session);
  if (issued == ofSession_.end()) return;
  for (const std::string& secret : issued->second.secrets) passes_.erase(secret);
  byLive_.erase({issued->second.live, session});
  ofSession_.erase(issued);
}

void Passes::HandOver(const std::string& from, const std::string& to) {
  const auto source = ofSession_.find(from);
  if (from == to || source == ofSession_.end()) return;
  // Taken out and erased before ofSession_[to] below, whose insertion may rehash the map and
  // invalidate the iterator.
  Issued moved = std::move(source->second);
  byLive_.erase({moved.live, from});
  ofSession_.erase(source);
  std::erase_if(moved.secrets, [this](const std::string& secret) { return !passes_.contains(secret); });
  if (moved.secrets.empty()) return;
  for (const std::string& secret : moved.secrets) passes_[secret].session = to;
  // The secrets handed over were issued before any of the new session's own.
  Issued& target = ofSession_[to];
  target.secrets.insert(target.secrets.begin(), moved.secrets.begin(), moved.secrets.end());
  setLive(to, target, target.live + moved.secrets.size());
  // With a bound of 3, two secrets handed to a session that holds two make 4, and the oldest of
  // those handed over ends.
  makeRoom(to, 0);
}

size_t Passes::Kept() const {
  // A live secret counts twice here, once in the queue and once in its session's list.
  size_t kept = byExpiry_.size();
  for (const auto& [session, issued] : ofSession_) kept += issued.secrets.size();
  return kept;
}

void Passes::dropExpired(Clock::time_point now) {
  while (!byExpiry_.empty() && byExpiry_.front().first < now) {
    const auto pass = passes_.find(byExpiry_.front().second);
    if (pass != passes_.end() && pass->second.expiry < now) forget(pass);
    byExpiry_.pop_front();
  }
  // What is left of redeemed secrets is at most the live ones, so that the queue stays within twice them.
  if (byExpiry_.size() > 2 * passes_.size() + mostOfSession_) {
    std::erase_if(byExpiry_, [this](const auto& entry) { return !passes_.contains(entry.second); });
  }
}

void Passes::makeRoom(const std::string& session, size_t room) {
  // The session is found afresh each round, because forget erases its entry when the last live
  // secret goes.
  for (auto issued = ofSession_.find(session);
       issued != ofSession_.end() && issued->second.live + room > mostOfSession_; issued = ofSession_.find(session)) {
    const auto oldest = passes_.find(issued->second.secrets.front());
    issued->second.secrets.erase(issued->second.secrets.begin());
    // A text already redeemed leaves the live count as it was, so the loop goes on to the next
    // oldest.
    if (oldest != passes_.end()) forget(oldest);
  }
}

void Passes::dropFromFullest() {
  if (byLive_.empty()) return;
  // A copy, because forget removes this very entry from byLive_. Among equal counts the session
  // last in text order is taken.
  const std::string session = byLive_.rbegin()->second;
  std::vector<std::string>& secrets = ofSession_.at(session).secrets;
  const auto oldest =
      std::ranges::find_if(secrets, [this](const std::string& secret) { return passes_.contains(secret); });
  if (oldest == secrets.end()) return;
  const auto pass = passes_.find(*oldest);
  secrets.erase(oldest);
  forget(pass);
}

void Passes::setLive(const std::string& session, Issued& issued, size_t live) {
  // The old pair can be found only by the old count, so it goes before the count changes: from 2
  // to 3, {2, session} makes way for {3, session}.
  byLive_.erase({issued.live, session});
  issued.live = live;
  if (live > 0) byLive_.emplace(live, session);
}

void Passes::forget(std::unordered_map<std::string, Pass>::iterator pass) {
  const auto issued = ofSession_.find(pass->second.session);
  if (issued != ofSession_.end()) {
    setLive(issued->first, issued->second, issued->second.live - 1);
    // This also drops the redeemed texts still listed, and ends any reference to the entry that a
    // caller holds.
    if (issued->second.live == 0) ofSession_.erase(issued);
  }
  passes_.erase(pass);
}

}  // namespace vorn::sandbox
