#include "battle/core/pooled.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <vector>

namespace tarvo {
namespace {

struct Counted {
  explicit Counted(int& alive, int value) : alive(alive), value(value) { ++alive; }
  virtual ~Counted() { --alive; }
  int& alive;
  int value;
};

struct Larger final : Counted {
  using Counted::Counted;
  std::array<double, 40> more{};
};

bool aligned(const void* room, std::size_t align) { return reinterpret_cast<std::uintptr_t>(room) % align == 0; }

TEST(ObjectPoolTest, ARoomGivenBackServesTheNextOfItsSizeAndNoOther) {
  ObjectPool pool;
  void* first = pool.take(40, 8);
  void* other = pool.take(100, 8);
  pool.give(first, 40, 8);
  void* third = pool.take(200, 8);  // another step: not the spent room
  EXPECT_NE(third, first);
  EXPECT_EQ(pool.take(33, 8), first);  // the same step of 16 bytes
  EXPECT_NE(pool.take(40, 8), first);  // that room is taken again
  pool.give(other, 100, 8);
  pool.give(third, 200, 8);
}

// A unit asks for a cache line: a room spent by an object on the grain must not serve it.
TEST(ObjectPoolTest, ARoomOnTheGrainNeverServesOneOnACacheLine) {
  ObjectPool pool;
  void* lined = pool.take(2176, 64);
  for (int round = 0; round < 8; ++round) pool.give(pool.take(2176, 8), 2176, 8);
  for (int round = 0; round < 8; ++round) {
    void* room = pool.take(2176, 64);
    EXPECT_TRUE(aligned(room, 64));
    pool.give(room, 2176, 64);
  }
  pool.give(lined, 2176, 64);
  EXPECT_EQ(pool.take(2176, 64), lined);
}

TEST(ObjectPoolTest, RoomsOfEveryKindAreApartAndAligned) {
  ObjectPool pool;
  struct Room {
    std::byte* at;
    std::size_t size;
    std::size_t align;
  };
  std::vector<Room> rooms;
  // Enough for several blocks, and rooms beyond the largest step or with a stricter alignment.
  for (int round = 0; round < 3000; ++round) {
    const std::size_t size = 1 + static_cast<std::size_t>(round * 37) % 3000;
    const std::size_t align = round % 7 == 0 ? 64 : 8;
    rooms.push_back({static_cast<std::byte*>(pool.take(size, align)), size, align});
    std::fill_n(rooms.back().at, size, std::byte{0x5a});
  }
  std::ranges::sort(rooms, {}, &Room::at);
  for (std::size_t index = 0; index < rooms.size(); ++index) {
    EXPECT_TRUE(aligned(rooms[index].at, rooms[index].align));
    if (index > 0) {
      EXPECT_LE(rooms[index - 1].at + rooms[index - 1].size, rooms[index].at);
    }
  }
  for (const Room& room : rooms) pool.give(room.at, room.size, room.align);
}

TEST(ObjectPoolTest, APooledObjectGoesBackAsTheClassItWasMadeAs) {
  ObjectPool pool;
  int alive = 0;
  void* spent = nullptr;
  {
    Pooled<Counted> larger = makePooled<Larger>(pool, alive, 7);
    EXPECT_EQ(larger->value, 7);
    EXPECT_EQ(alive, 1);
    spent = larger.get();
  }
  EXPECT_EQ(alive, 0);
  // Its room is on the list of the larger class's size, not of the base's.
  EXPECT_NE(makePooled<Counted>(pool, alive, 1).get(), spent);
  EXPECT_EQ(makePooled<Larger>(pool, alive, 2).get(), spent);
  EXPECT_EQ(alive, 0);
}

TEST(ObjectPoolTest, ServesContainersAsAMemoryResource) {
  ObjectPool pool;
  std::pmr::set<int> numbers(&pool);
  std::pmr::vector<std::pmr::vector<int>> rows(&pool);
  for (int number = 0; number < 2000; ++number) {
    numbers.insert(number * 7 % 2000);
    rows.resize(static_cast<std::size_t>(number % 50) + 1);
    rows[static_cast<std::size_t>(number % 50)].push_back(number);
  }
  EXPECT_EQ(numbers.size(), 2000U);
  EXPECT_EQ(*numbers.rbegin(), 1999);
  EXPECT_EQ(rows.front().size(), 40U);
  EXPECT_TRUE(pool.is_equal(pool));
  EXPECT_FALSE(pool.is_equal(*std::pmr::new_delete_resource()));
}

}  // namespace
}  // namespace tarvo
