// How long a unit takes to come onto the field once deployed, and how long a summon of limited life has left. The
// unit keeps it and starts it afresh at each birth; others read it, and change it only through these operations.
#pragma once

namespace tarvo {

class Lifespan {
 public:
  // Seconds from the deployment to its coming onto the field.
  double deployTime() const { return deploy_time_; }
  void setDeployTime(double seconds) { deploy_time_ = seconds; }
  // It has come onto the field.
  bool deployed() const { return deployed_; }
  // Counts the deployment on. True once it is over, and at once for none.
  bool deployFor(double dt) {
    deploy_elapsed_ += dt;
    return deploy_time_ <= 0 || deploy_elapsed_ > deploy_time_;
  }
  void arrive() {
    deployed_ = true;
    deploy_elapsed_ = 0;
  }

  // A life of so many seconds; without one a unit lives until it dies.
  bool limited() const { return life_limit_ > 0; }
  double lifeLimit() const { return life_limit_; }
  double lifeLeft() const { return life_left_; }
  void liveFor(double seconds) { life_limit_ = life_left_ = seconds; }
  // Counts a limited life down. True once it has run out.
  bool age(double dt) {
    life_left_ -= dt;
    return life_left_ < 0;
  }

 private:
  double deploy_time_ = 0;
  double deploy_elapsed_ = 0;
  bool deployed_ = false;
  double life_limit_ = 0;
  double life_left_ = 0;
};

}  // namespace tarvo
