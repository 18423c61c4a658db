// Operations, the only way in which anything from outside changes a battle. One form serves three ends: a live battle
// records them, a replay applies them at their ticks, and a ranked match sends them and applies what comes back.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "battle/record/record_data.h"

namespace tarvo {

class OperationSender;
struct Deployment;

// The frames of a ranked match that came before the battle started, or again after a reconnection.
struct FixFrames {
  struct Action {
    int frame = 0;
    std::string text;
  };

  int frame_no = -1;  // the last empty frame
  std::vector<Action> op_list;
};

class BattleRecorder {
 public:
  explicit BattleRecorder(BattleEngine& engine);

  // The record.

  bool recording() const { return record_start_; }
  const RecordData& record() const { return record_output_; }
  // Closes the record at the present tick, for uploading. May be called again later.
  const RecordData& stopRecord();
  // Stops the record and writes it to "record_data.json" in the folder. A replay writes nothing.
  Result<> saveRecord(const Path& folder);

  // Lock step. Each empty frame is one engine.update(TICK_INTERVAL).

  // The sender must stay as long as the player can act; null detaches it.
  void setSender(OperationSender* sender) { sender_ = sender; }
  // Applies a frame's action at once. One that cannot be read is dropped, as it is by the other client.
  void doAction(std::string_view action);
  // Runs every tick up to the last frame, applying each action at its own.
  void batchPlayFrames(const FixFrames& frames);
  bool catchingUp() const { return catching_up_; }

  // For the engine and its parts.

  void startRecord();
  void recordLord(const Deployment& deployment, const BattleUnit* lord);
  // Records the deployment or, in a ranked match, sends it and marks its card as `sending` if that worked.
  void pushAddUnit(const Deployment& deployment);
  // Records and casts or, in a ranked match, sends. False when the send failed.
  bool pushQte(const Skill& skill);
  // Records the endless mode's blessing, which the rule has just given.
  void recordBlessing(int skill_id);
  // What players did between two ticks is replayed before the tick, what a mode's rule did at that rule's step.
  void applyOperationsBeforeTick();
  void applyOperationsOfRules();
  bool replayIsOver() const;

 private:
  struct Refusal {
    std::string_view why;  // for the log
    PickRefusal code = PICK_CARD_UNAVAILABLE;
  };

  RecordOpData buildRecordOperation(const Deployment& deployment) const;
  bool send(const RecordOpData& operation) const;
  bool operationIsDue() const;
  void applyNextOperation();
  bool onOwnGround(const RecordOpData& operation, const UnitData& card) const;
  std::optional<Refusal> refusalOfRelayed(const RecordOpData& operation) const;
  void dropRelayed(const RecordOpData& operation, const Refusal& refusal);
  void doOperation(RecordOpData operation);
  void doAddUnit(const RecordOpData& operation);
  void doQte(const RecordOpData& operation);
  void doBlessing(const RecordOpData& operation);

  // Every tick asks whether an operation is due and whether the replay is over: what that reads comes first.
  BattleEngine& engine_;
  const RecordData* replayed_;        // the engine's parameters', which never change; null unless a replay
  std::deque<RecordOpData> pending_;  // of the replay or the catch-up
  OperationSender* sender_ = nullptr;
  RecordData record_output_;
  bool record_start_ = false;
  bool catching_up_ = false;
};

}  // namespace tarvo
