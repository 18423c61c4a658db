// The town's works: what each building offers its workers, who works where, and the draw of the next work.
#include "models/building/tile_home.h"

#include <algorithm>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/building_info.h"
#include "config/tables/home_work_config.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"

namespace tarvo {
namespace {

constexpr int WORK_DRAWS = 4;

}  // namespace

// ---- Works

bool HomeWorkData::isWorkFull() const { return config && std::ssize(worker_list) >= config->max_num; }
bool HomeWorkData::isMonsterWork() const { return config && config->type == 2; }
bool HomeWorkData::isOpen() const { return config && config->is_open != 0; }
int HomeWorkData::enterPoint() const { return config ? config->enter_point : 0; }

void HomeWorkData::checkNeedPrepare(int point, const CommonUnit& unit) {
  // With an entrance at point 30, the monster is called when the hero reaches point 31.
  if (point == enterPoint() + 1) prepare(unit);
}

void HomeWorkData::prepare(const CommonUnit& unit) {
  if (!isMonsterWork()) return;
  need_prepare = true;
  // The target is borrowed, not owned: forget() has to clear it before the unit is destroyed.
  target = &unit;
}

void HomeWorkData::clearNeedPrepare() {
  need_prepare = false;
  target = nullptr;
}

bool HomeWorkMgr::initialize() {
  home_work_list_.clear();
  total_weight_ = 0;
  for (const HomeWorkRow& row : configReader().rows(HOME_WORD_CONFIG)) {
    if (home_work_list_.contains(row.type_para)) {
      // A second row for the same building stops the load and leaves the list part filled.
      logError("error - item already have home_work_data");
      return false;
    }
    // The ranges adjoin and leave out their upper end: weights of 30 and 20 give 0 to 29 and 30 to
    // 49, with a total of 50. The entries point at the reader's rows, which must stay in place
    // while the list is in use.
    home_work_list_[row.type_para] = {.config = &row,
                                      .weight_low = total_weight_,
                                      .weight_high = total_weight_ + row.prop,
                                      .building_id = row.type_para};
    total_weight_ += row.prop;
  }
  return true;
}

HomeWorkData* HomeWorkMgr::getHomeWorkInfoById(int building_id) {
  const auto found = home_work_list_.find(building_id);
  return found == home_work_list_.end() ? nullptr : &found->second;
}

// A draw of the total itself lies in no work's range and is lost.
int HomeWorkMgr::randomHomeWork(const std::function<int(int low, int high)>& random_between) {
  if (total_weight_ <= 0) return 0;
  for (int draw = 0; draw < WORK_DRAWS; ++draw) {
    const int r = random_between(0, total_weight_);
    for (const auto& [id, work] : home_work_list_) {
      // With weights of 30 and 20 a draw of 35 lands in the second range. If that work is full or
      // its building is not built, the draw is not passed on to another work but made again, up to
      // WORK_DRAWS times in all. Monster works skip the building test.
      if (r >= work.weight_low && r < work.weight_high && !work.isWorkFull() &&
          (work.isMonsterWork() || !isNotBuilt(id))) {
        return id;
      }
    }
  }
  return 0;
}

int HomeWorkMgr::addWorker(const CommonUnit& unit, int work_id) {
  HomeWorkData* work = work_id != 0 ? getHomeWorkInfoById(work_id) : nullptr;
  if (!work) return 0;
  // The unit's address is stored, so removeWorker() or forget() must take it out before the unit
  // goes.
  if (!work->isWorkFull()) work->worker_list.push_back(&unit);
  facade().sendNotification(NOTI_BUILDING_INFO_CHANGED, {{work->building_id}});
  return work->config->time;
}

void HomeWorkMgr::removeWorker(const CommonUnit& unit, int work_id) {
  HomeWorkData* work = getHomeWorkInfoById(work_id);
  if (!work) return;
  std::erase(work->worker_list, &unit);
  facade().sendNotification(NOTI_BUILDING_INFO_CHANGED, {{work->building_id}});
}

void HomeWorkMgr::forget(const CommonUnit& unit) {
  // The search covers the whole list, because a hero can be the target of a work before it is one
  // of its workers. No notification is sent.
  for (auto& [id, work] : home_work_list_) {
    std::erase(work.worker_list, &unit);
    if (work.target == &unit) work.clearNeedPrepare();
  }
}

std::vector<int> HomeWorkMgr::monsterWorks() const {
  std::vector<int> buildings;
  for (const auto& [id, work] : home_work_list_) {
    if (work.isMonsterWork()) buildings.push_back(id);
  }
  return buildings;
}

bool HomeWorkMgr::isNotBuilt(int building_id) {
  const BuildingDataVO* building = retrieveBuildingProxy().dataBuildingByID(building_id);
  // A building without a record counts as not built.
  return !building || building->isShowCanBuilt();
}

}  // namespace tarvo
