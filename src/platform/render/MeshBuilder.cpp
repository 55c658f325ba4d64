#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace hunt {

namespace {

// Below this squared cross-product length a triangle has no area worth drawing [m^4].
constexpr float kMinCross = 1e-14f;

bool Mirrors(const MeshPlacement& at) { return at.scale.x * at.scale.y * at.scale.z < 0; }

}  // namespace

MeshBuilder& MeshBuilder::SetDetail(float detail) {
  detail_ = detail > 0 && detail <= 1 ? detail : 1.0f;
  return *this;
}

int MeshBuilder::Bands(int count, int least) const {
  return std::max(static_cast<int>(std::lround(static_cast<float>(count) * detail_)), least);
}

MeshBuilder& MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
  const Vector3 cross = Vector3::Cross(b - a, c - a);
  const float length2 = cross.sqrMagnitude();
  if (!(length2 > kMinCross)) return *this;  // also refuses NaN
  // Counter-clockwise from the front in a left-handed space: the cross product points away from the viewer.
  const Vector3 normal = -cross / std::sqrt(length2);
  const auto first = static_cast<std::uint32_t>(out_->vertices.size());
  out_->vertices.push_back({a, normal, color});
  out_->vertices.push_back({b, normal, color});
  out_->vertices.push_back({c, normal, color});
  out_->indices.insert(out_->indices.end(), {first, first + 1, first + 2});
  return *this;
}

MeshBuilder& MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
  Triangle(a, b, c, color);
  return Triangle(a, c, d, color);
}

void MeshBuilder::Placed(const MeshPlacement& at, Vector3 a, Vector3 b, Vector3 c, Color color) {
  if (Mirrors(at))
    Triangle(at.Apply(a), at.Apply(c), at.Apply(b), color);
  else
    Triangle(at.Apply(a), at.Apply(b), at.Apply(c), color);
}

MeshBuilder& MeshBuilder::Box(Color color, const MeshPlacement& at) {
  struct Face {
    Vector3 normal, up;
  };
  static constexpr Face kFaces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                    {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}};
  for (const Face& f : kFaces) {
    // Seen from outside with `up` up, the face's right is Cross(normal, up) in this left-handed space.
    const Vector3 right = Vector3::Cross(f.normal, f.up);
    const Vector3 centre = f.normal * 0.5f, r = right * 0.5f, u = f.up * 0.5f;
    Placed(at, centre - r - u, centre + r - u, centre + r + u, color);
    Placed(at, centre - r - u, centre + r + u, centre - r + u, color);
  }
  return *this;
}

void MeshBuilder::Revolve(const MeshPlacement& at, const float* ys, const float* radii, int rings, int slices,
                          Color color) {
  auto point = [&](int ring, int slice) {
    const float angle = 2 * kPi * static_cast<float>(slice % slices) / static_cast<float>(slices);
    return Vector3{radii[ring] * std::cos(angle), ys[ring], radii[ring] * std::sin(angle)};
  };
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < slices; ++j) {
      // Lower ring to upper ring, the angle growing to the viewer's right when seen from outside.
      Placed(at, point(i, j), point(i, j + 1), point(i + 1, j + 1), color);
      Placed(at, point(i, j), point(i + 1, j + 1), point(i + 1, j), color);
    }
  // Caps close a profile that does not end in a point.
  if (radii[0] > 0) {
    const Vector3 centre{0, ys[0], 0};
    for (int j = 0; j < slices; ++j) Placed(at, centre, point(0, j + 1), point(0, j), color);
  }
  if (radii[rings - 1] > 0) {
    const Vector3 centre{0, ys[rings - 1], 0};
    for (int j = 0; j < slices; ++j) Placed(at, centre, point(rings - 1, j), point(rings - 1, j + 1), color);
  }
}

MeshBuilder& MeshBuilder::Ellipsoid(Color color, const MeshPlacement& at, int slices, int stacks) {
  slices = Bands(slices, 3);
  stacks = Bands(stacks, 2);
  std::vector<float> ys(static_cast<std::size_t>(stacks) + 1), radii(ys.size());
  for (int i = 0; i <= stacks; ++i) {
    // From the south pole (-y) to the north pole (+y).
    const float latitude = kPi * (static_cast<float>(i) / static_cast<float>(stacks) - 0.5f);
    ys[static_cast<std::size_t>(i)] = 0.5f * std::sin(latitude);
    radii[static_cast<std::size_t>(i)] = i == 0 || i == stacks ? 0.0f : 0.5f * std::cos(latitude);
  }
  Revolve(at, ys.data(), radii.data(), stacks + 1, slices, color);
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(Color color, float radius, float height, const MeshPlacement& at, int slices,
                                  int capStacks) {
  slices = Bands(slices, 3);
  capStacks = Bands(capStacks, 1);
  radius = std::max(radius, 0.0f);
  height = std::max(height, 2 * radius);
  const float half = height / 2 - radius;  // half the straight part
  std::vector<float> ys, radii;
  // The lower cap from its pole up to the equator, then the upper cap from its equator to its pole.
  for (int i = 0; i <= capStacks; ++i) {
    const float latitude = 0.5f * kPi * (static_cast<float>(i) / static_cast<float>(capStacks) - 1);
    ys.push_back(-half + radius * std::sin(latitude));
    radii.push_back(i == 0 ? 0.0f : radius * std::cos(latitude));
  }
  for (int i = 0; i <= capStacks; ++i) {
    const float latitude = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capStacks);
    ys.push_back(half + radius * std::sin(latitude));
    radii.push_back(i == capStacks ? 0.0f : radius * std::cos(latitude));
  }
  Revolve(at, ys.data(), radii.data(), static_cast<int>(ys.size()), slices, color);
  return *this;
}

MeshBuilder& MeshBuilder::Cone(Color color, const MeshPlacement& at, int slices) {
  const float ys[] = {-0.5f, 0.5f}, radii[] = {0.5f, 0.0f};
  Revolve(at, ys, radii, 2, Bands(slices, 3), color);
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(Color color, const MeshPlacement& at, int slices) {
  const float ys[] = {-0.5f, 0.5f}, radii[] = {0.5f, 0.5f};
  Revolve(at, ys, radii, 2, Bands(slices, 3), color);
  return *this;
}

MeshBuilder& MeshBuilder::Append(const MeshData& mesh, const MeshPlacement& at) {
  const std::size_t count = mesh.vertices.size();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (mesh.indices[i] >= count || mesh.indices[i + 1] >= count || mesh.indices[i + 2] >= count) continue;
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    Placed(at, a.position, b.position, c.position, c.color);
  }
  return *this;
}

namespace {

// A position by its bits: equal points, and nothing else, meet.
struct PointKey {
  std::uint32_t x, y, z;
  bool operator==(const PointKey&) const = default;
};
struct PointHash {
  std::size_t operator()(const PointKey& k) const {
    return (static_cast<std::size_t>(k.x) * 73856093u) ^ (static_cast<std::size_t>(k.y) * 19349663u) ^
           (static_cast<std::size_t>(k.z) * 83492791u);
  }
};
PointKey KeyOf(Vector3 p) {
  PointKey k;
  std::memcpy(&k.x, &p.x, 4);
  std::memcpy(&k.y, &p.y, 4);
  std::memcpy(&k.z, &p.z, 4);
  return k;
}

}  // namespace

MeshData ShareVertices(const MeshData& mesh) {
  MeshData out;
  out.indices.reserve(mesh.indices.size());
  // The vertices made at each point, chained: the point's first one, then `next` from each to the next.
  std::unordered_map<PointKey, std::uint32_t, PointHash> first;
  std::vector<std::uint32_t> next;
  std::vector<bool> owned;  // a vertex some triangle ends at: its normal and colour are that triangle's
  constexpr std::uint32_t kNone = ~0u;
  auto make = [&](const MeshVertex& v, bool own, std::uint32_t after) {
    const auto index = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(v);
    next.push_back(kNone);
    owned.push_back(own);
    if (after != kNone) next[after] = index;
    return index;
  };
  auto same = [](const MeshVertex& a, const MeshVertex& b) { return a.normal == b.normal && a.color == b.color; };
  const std::size_t count = mesh.vertices.size();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t source[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    if (source[0] >= count || source[1] >= count || source[2] >= count) continue;
    const MeshVertex& face = mesh.vertices[source[2]];
    std::uint32_t at[3];
    for (int k = 0; k < 3; ++k) {
      const MeshVertex& corner = mesh.vertices[source[k]];
      auto [it, fresh] = first.try_emplace(KeyOf(corner.position), 0);
      if (fresh) it->second = make({corner.position, face.normal, face.color}, false, kNone);
      at[k] = it->second;
    }
    // The corner to end at: one already carrying this face, else one no triangle ends at yet, else a new
    // vertex at the last corner. The last corner is tried first, so a shared mesh keeps its own layout.
    int end = -1;
    std::uint32_t vertex = kNone;
    for (int pass = 0; pass < 2 && vertex == kNone; ++pass)
      for (int k : {2, 0, 1}) {
        for (std::uint32_t v = at[k]; v != kNone; v = next[v])
          if (pass == 0 ? owned[v] && same(out.vertices[v], face) : !owned[v]) {
            vertex = v;
            break;
          }
        if (vertex != kNone) {
          end = k;
          break;
        }
      }
    if (vertex == kNone) {
      end = 2;
      std::uint32_t tail = at[2];
      while (next[tail] != kNone) tail = next[tail];
      vertex = make({out.vertices[at[2]].position, face.normal, face.color}, true, tail);
    } else if (!owned[vertex]) {
      owned[vertex] = true;
      out.vertices[vertex].normal = face.normal;
      out.vertices[vertex].color = face.color;
    }
    at[end] = vertex;
    // Turned so that the chosen corner comes last; a turn keeps the winding.
    out.indices.insert(out.indices.end(), {at[(end + 1) % 3], at[(end + 2) % 3], at[end]});
  }
  return out;
}

}  // namespace hunt
