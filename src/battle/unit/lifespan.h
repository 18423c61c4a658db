// How long a unit takes to come onto the field once deployed, and how long a summon of limited life has left. The
// unit keeps it and starts it afresh at each birth; others read it, and change it only through these operations.
//
// Every tick asks whether the unit has come and whether its life is limited, which `Lifespan` answers from one byte
// beside the unit's state; the times, which a tick reads only while the unit deploys or while a limited life runs,
// are `LifeTimes`, which the unit keeps among its fields that few ticks read (as Motion's plan is kept).
#pragma once

namespace tarvo {

class LifeTimes {
 public:
  // Seconds from the deployment to its coming onto the field.
  double deployTime() const { return deploy_time_; }
  void setDeployTime(double seconds) { deploy_time_ = seconds; }
  // Counts the deployment on. True once it is over, and at once for none.
  bool deployFor(double dt) {
    deploy_elapsed_ += dt;
    return deploy_time_ <= 0 || deploy_elapsed_ > deploy_time_;
  }

  double lifeLimit() const { return life_limit_; }
  double lifeLeft() const { return life_left_; }
  // Counts a limited life down. True once it has run out.
  bool age(double dt) {
    life_left_ -= dt;
    return life_left_ < 0;
  }

 private:
  friend class Lifespan;  // which starts them
  double deploy_time_ = 0;
  double deploy_elapsed_ = 0;
  double life_limit_ = 0;
  double life_left_ = 0;
};

class Lifespan {
 public:
  // It has come onto the field.
  bool deployed() const { return deployed_; }
  void arrive(LifeTimes& times) {
    deployed_ = true;
    times.deploy_elapsed_ = 0;
  }

  // A life of so many seconds; without one a unit lives until it dies.
  bool limited() const { return limited_; }
  void liveFor(LifeTimes& times, double seconds) {
    times.life_limit_ = times.life_left_ = seconds;
    limited_ = seconds > 0;
  }

 private:
  bool deployed_ : 1 = false;
  bool limited_ : 1 = false;  // the times' limit is above 0
};

}  // namespace tarvo
