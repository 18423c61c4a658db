// A small weighted, directed graph of way points, numbered from 1, with a shortest-route search.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace tarvo {

class Graph {
 public:
  static constexpr int UNREACH = 65535;
  static constexpr int REACH = 1;
  static constexpr int SELF = 0;

  // Maps each vertex of a route to the one that follows it, and the route's end to 0.
  using NextHops = std::map<int, int>;

  // A count below 1 throws std::invalid_argument; a vertex outside 1 .. count throws std::out_of_range.
  explicit Graph(int vertex_count);

  int vertexCount() const { return vertex_count_; }
  int edgeCount() const;
  // The lowest-numbered vertex that an edge of `from` leads to (above `after`); 0 when there is none.
  int getFirstNeighbor(int from) const { return getNextNeighbor(from, 0); }
  int getNextNeighbor(int from, int after) const;

  void insertOneWayEdge(int from, int to, int weight = REACH);
  void insertTwoWayEdge(int a, int b, int weight = REACH);
  void deleteOneWayEdge(int from, int to) { insertOneWayEdge(from, to, UNREACH); }
  void deleteTwoWayEdge(int a, int b) { insertTwoWayEdge(a, b, UNREACH); }

  // An end that cannot be reached gives the single hop from the start to the end.
  NextHops dijkstra(int start, int end) const;

 private:
  std::size_t placeOf(int vertex) const;
  int weightOf(int from, int to) const { return graph_data_[placeOf(from)][placeOf(to)]; }

  int vertex_count_;
  std::vector<std::vector<int>> graph_data_;
};

}  // namespace tarvo
