/*
 * Keeps the edges as a square matrix of weights, in which UNREACH stands for no edge, and searches
 * it for shortest routes. Inserting, deleting and listing edges all work on that matrix, so
 * deleting is just storing UNREACH. Callers count vertices from 1, which leaves 0 free to mean
 * "none" in neighbours, predecessors and hops.
 */
#include "battle/stage/graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tarvo {
namespace {

struct Visit {
  int vertex = 0;
  int distance = 0;
  int predecessor = 0;
  bool settled = false;
};

// Null once the unsettled vertices are all at UNREACH or beyond, which ends the search. Of equal
// distances the lowest-numbered vertex wins.
Visit* nearestUnsettled(std::vector<Visit>& visits) {
  Visit* nearest = nullptr;
  for (Visit& visit : visits) {
    if (!visit.settled && visit.distance < (nearest ? nearest->distance : Graph::UNREACH)) nearest = &visit;
  }
  return nearest;
}

}  // namespace

Graph::Graph(int vertex_count) : vertex_count_(vertex_count) {
  if (vertex_count < 1) throw std::invalid_argument(fmt::format("Create graph with error param {}", vertex_count));
  const auto count = static_cast<size_t>(vertex_count);
  graph_data_.assign(count, std::vector<int>(count, UNREACH));
  for (size_t i = 0; i < count; ++i) graph_data_[i][i] = SELF;
}

size_t Graph::placeOf(int vertex) const {
  if (vertex < 1 || vertex > vertex_count_) throw std::out_of_range(fmt::format("Graph has no vertex {}", vertex));
  return static_cast<size_t>(vertex - 1);
}

// A two-way edge counts as two.
int Graph::edgeCount() const {
  int count = 0;
  for (int from = 1; from <= vertex_count_; ++from) {
    for (int to = getFirstNeighbor(from); to != 0; to = getNextNeighbor(from, to)) ++count;
  }
  return count;
}

int Graph::getNextNeighbor(int from, int after) const {
  // The diagonal holds SELF, which is below UNREACH, so the vertex itself must be skipped by
  // number.
  for (int to = after + 1; to <= vertex_count_; ++to) {
    if (to != from && weightOf(from, to) < UNREACH) return to;
  }
  return 0;
}

void Graph::insertOneWayEdge(int from, int to, int weight) {
  // Capping at UNREACH makes any larger weight mean "no edge" and keeps the sums in dijkstra
  // small. An edge from a vertex to itself is ignored, so the diagonal stays SELF.
  if (from != to) graph_data_[placeOf(from)][placeOf(to)] = std::min(weight, UNREACH);
}

void Graph::insertTwoWayEdge(int a, int b, int weight) {
  insertOneWayEdge(a, b, weight);
  insertOneWayEdge(b, a, weight);
}

Graph::NextHops Graph::dijkstra(int start, int end) const {
  std::vector<Visit> visits;
  for (int vertex = 1; vertex <= vertex_count_; ++vertex) visits.push_back({vertex, weightOf(start, vertex)});

  // The first pass settles the start and, as equal distances pass the test below, makes it the
  // predecessor of each other vertex. With edges 1-2 and 2-3 of weight 1 and 1-3 of weight 2,
  // vertex 3 first gets predecessor 1, then 2, as 1 + 1 equals 2.
  for (Visit* via = &visits[placeOf(start)]; via; via = nearestUnsettled(visits)) {
    via->settled = true;
    for (Visit& visit : visits) {
      const int distance = via->distance + weightOf(via->vertex, visit.vertex);
      if (visit.settled || distance > visit.distance) continue;  // of equal routes the one found later wins
      visit.distance = distance;
      visit.predecessor = via->vertex;
    }
  }

  NextHops hops;
  // Walks back from the end; the start, settled first, keeps predecessor 0 and stops the walk.
  for (int vertex = end, next = 0; vertex != 0; next = vertex, vertex = visits[placeOf(vertex)].predecessor) {
    hops[vertex] = next;
  }
  return hops;
}

}  // namespace tarvo
