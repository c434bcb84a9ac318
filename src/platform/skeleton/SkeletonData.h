#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {

// One bone of a rig in its setup pose, relative to its parent (world units, degrees).
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    Vector2 position{};
    float rotation = 0;
    Vector2 scale{1, 1};
};

// A flat vector shape drawn in the space of one bone, in the rig's draw order.
struct ShapeData {
    enum class Kind { Polygon, Circle };
    std::string name;
    int bone = 0;
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // polygon corners, bone space
    Vector2 center{};             // circle centre, bone space
    float radius = 0;
    Color color = Color::White();
};

// A keyframe of one animated value; between keys values ease linearly unless `stepped`.
struct Keyframe {
    float time = 0;
    float values[4] = {0, 0, 0, 0};  // rotate: [0]; translate/scale: [0],[1]; colour: rgba
    bool stepped = false;
};

// Keys of one property of one bone or shape, in ascending time.
struct Timeline {
    enum class Property { Rotate, Translate, Scale, Color };
    Property property = Property::Rotate;
    int target = 0;  // bone index, or shape index for Color
    std::vector<Keyframe> keys;

    // The value at `time`, clamped to the first and last keys.
    void Sample(float time, float out[4]) const;
};

// A named animation. Rotation keys add to the setup rotation, translation keys add to the setup
// position, scale keys multiply the setup scale and colour keys replace the shape's colour.
struct AnimationData {
    std::string name;
    float duration = 0;  // exact length in seconds at time scale 1
    std::vector<Timeline> timelines;
};

// A rig read from our JSON format (assets/skeletons/*.json): bones, shapes and animations.
// Immutable once loaded; skeleton views share it.
class SkeletonData {
  public:
    // Parses a rig; on a malformed file returns nullptr and writes a message naming the file
    // and the offending entry to `error` ("hero_sword.json: shapes[2].bone: no bone 'arm'").
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json,
                                                     const std::string& sourceName,
                                                     std::string* error = nullptr);
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path,
                                                        std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<ShapeData>& shapes() const { return shapes_; }
    const std::vector<AnimationData>& animations() const { return animations_; }

    const AnimationData* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;   // -1 when absent
    int FindShape(std::string_view name) const;  // -1 when absent
    std::vector<std::string> AnimationNames() const;

  private:
    friend class SkeletonDataReader;
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<ShapeData> shapes_;
    std::vector<AnimationData> animations_;
};

}  // namespace platform
