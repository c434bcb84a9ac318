/*
 * Turns JSON text into a shared, read-only rig and samples its animation curves. LoadFile reads
 * the bytes and hands them to Parse, which runs a reader over bones, shapes and animations in that
 * order, because each later part refers to earlier ones by name. Names become indices into the
 * bone and shape lists while reading. Any fault throws, and Parse turns it into an error text and
 * a null result, so a half-read rig never gets out. Sample relies on what the reader checked: at
 * least one key per timeline, in time order.
 */
#include "platform/skeleton/SkeletonData.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace platform {

using nlohmann::json;

namespace {

// A reading failure at one place of the file; turned into "file: where: what".
struct RigError : std::runtime_error {
    RigError(const std::string& where, const std::string& what)
        : std::runtime_error(where + ": " + what) {}
};

// Takes JSON integers and fractions alike, but no booleans and no digits inside a string.
float ReadNumber(const json& node, const std::string& where) {
    if (!node.is_number()) throw RigError(where, "expected a number");
    double v = node.get<double>();
    if (!std::isfinite(v)) throw RigError(where, "not a finite number");
    return static_cast<float>(v);
}

// Only an absent key gives the fallback. A key that is present with the wrong type, null included,
// is an error, so a typing mistake in a value is not silently replaced.
float ReadOptionalNumber(const json& object, const char* key, float fallback,
                         const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return ReadNumber(*it, where + "." + key);
}

// Returns -1 for a character that is no hex digit, which callers must test before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const json& node, const std::string& where) {
    if (!node.is_string()) throw RigError(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    const std::string text = node.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw RigError(where, "bad colour '" + text + "'");
    // Alpha starts at 255, so the short form is opaque. "#ff8000" gives 15 * 16 + 15 = 255, then
    // 128, then 0, and leaves the fourth byte alone. The length check above ensures that digits
    // come in pairs and that at most four bytes are written.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) throw RigError(where, "bad colour '" + text + "'");
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Vector2 ReadPoint(const json& node, const std::string& where) {
    if (!node.is_array() || node.size() != 2) throw RigError(where, "expected [x, y]");
    return {ReadNumber(node[0], where + "[0]"), ReadNumber(node[1], where + "[1]")};
}

// An empty name counts as missing, since parents, shapes and timelines find their targets by name.
std::string ReadName(const json& object, const std::string& where) {
    auto it = object.find("name");
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        throw RigError(where + ".name", "missing name");
    return it->get<std::string>();
}

}  // namespace

// Reads the rig format into a SkeletonData; a friend so that the data stays immutable outside.
class SkeletonDataReader {
  public:
    explicit SkeletonDataReader(SkeletonData& out) : out_(out) {}

    // The order matters: shapes look up bones, and timelines look up both. A root name that is not
    // a string is ignored, and Parse then supplies one.
    void Read(const json& root) {
        if (!root.is_object()) throw RigError("(root)", "expected an object");
        if (auto it = root.find("name"); it != root.end() && it->is_string())
            out_.name_ = it->get<std::string>();
        ReadBones(root);
        ReadShapes(root);
        ReadAnimations(root);
    }

  private:
    void ReadBones(const json& root) {
        auto it = root.find("bones");
        if (it == root.end() || !it->is_array() || it->empty())
            throw RigError("bones", "a rig needs at least one bone");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& node = (*it)[i];
            const std::string where = "bones[" + std::to_string(i) + "]";
            if (!node.is_object()) throw RigError(where, "expected an object");
            BoneData bone;
            bone.name = ReadName(node, where);
            // The bone is not in the list yet, so this finds only earlier ones. Names must be
            // unique because a lookup returns the first match.
            if (out_.FindBone(bone.name) >= 0)
                throw RigError(where + ".name", "duplicate bone '" + bone.name + "'");
            if (auto p = node.find("parent"); p != node.end()) {
                if (!p->is_string()) throw RigError(where + ".parent", "expected a bone name");
                // Only bones already stored are searched. A bone naming itself or a later one is
                // refused, which also rules out cycles.
                bone.parent = out_.FindBone(p->get<std::string>());
                // Parents come first, so that posing is one pass in file order.
                if (bone.parent < 0)
                    throw RigError(where + ".parent",
                                   "no earlier bone '" + p->get<std::string>() + "'");
            }
            // The defaults of 0 for offset and rotation and 1 for scale make a bone with nothing
            // but a name leave its parent's space unchanged.
            bone.position = {ReadOptionalNumber(node, "x", 0, where),
                             ReadOptionalNumber(node, "y", 0, where)};
            bone.rotation = ReadOptionalNumber(node, "rotation", 0, where);
            bone.scale = {ReadOptionalNumber(node, "scaleX", 1, where),
                          ReadOptionalNumber(node, "scaleY", 1, where)};
            // Bones are stored in file order, so a bone's index here equals its place in the file.
            // Parents, shapes and timelines hold these indices, so reordering the list later would
            // break them.
            out_.bones_.push_back(std::move(bone));
        }
    }

    void ReadShapes(const json& root) {
        auto it = root.find("shapes");
        // Shapes may be left out altogether, unlike bones.
        if (it == root.end()) return;
        if (!it->is_array()) throw RigError("shapes", "expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& node = (*it)[i];
            const std::string where = "shapes[" + std::to_string(i) + "]";
            if (!node.is_object()) throw RigError(where, "expected an object");
            ShapeData shape;
            shape.name = ReadName(node, where);
            if (out_.FindShape(shape.name) >= 0)
                throw RigError(where + ".name", "duplicate shape '" + shape.name + "'");
            auto bone = node.find("bone");
            if (bone == node.end() || !bone->is_string())
                throw RigError(where + ".bone", "missing bone");
            // All bones are read by now, so a shape may name any of them, wherever it stands in
            // the file.
            shape.bone = out_.FindBone(bone->get<std::string>());
            if (shape.bone < 0)
                throw RigError(where + ".bone", "no bone '" + bone->get<std::string>() + "'");
            // A polygon takes precedence: if a shape has both keys, the circle is not even looked
            // at.
            if (auto poly = node.find("polygon"); poly != node.end()) {
                if (!poly->is_array() || poly->size() < 3)
                    throw RigError(where + ".polygon", "a polygon needs at least 3 points");
                shape.kind = ShapeData::Kind::Polygon;
                for (size_t k = 0; k < poly->size(); ++k)
                    shape.points.push_back(
                        ReadPoint((*poly)[k], where + ".polygon[" + std::to_string(k) + "]"));
            } else if (auto circle = node.find("circle"); circle != node.end()) {
                if (!circle->is_object()) throw RigError(where + ".circle", "expected an object");
                shape.kind = ShapeData::Kind::Circle;
                shape.center = {ReadOptionalNumber(*circle, "x", 0, where + ".circle"),
                                ReadOptionalNumber(*circle, "y", 0, where + ".circle")};
                auto r = circle->find("radius");
                if (r == circle->end()) throw RigError(where + ".circle.radius", "missing radius");
                shape.radius = ReadNumber(*r, where + ".circle.radius");
                if (shape.radius <= 0) throw RigError(where + ".circle.radius", "must be > 0");
            } else {
                throw RigError(where, "needs a \"polygon\" or a \"circle\"");
            }
            if (auto c = node.find("color"); c != node.end())
                shape.color = ReadColor(*c, where + ".color");
            out_.shapes_.push_back(std::move(shape));
        }
    }

    void ReadAnimations(const json& root) {
        auto it = root.find("animations");
        if (it == root.end()) return;
        if (!it->is_object()) throw RigError("animations", "expected an object of animations");
        // nlohmann's json keeps object members sorted by key, so animations are stored in name
        // order, not in file order.
        for (auto& [name, node] : it->items()) {
            const std::string where = "animations." + name;
            if (!node.is_object()) throw RigError(where, "expected an object");
            AnimationData anim;
            anim.name = name;
            auto d = node.find("duration");
            if (d == node.end()) throw RigError(where + ".duration", "missing duration");
            anim.duration = ReadNumber(*d, where + ".duration");
            if (anim.duration <= 0) throw RigError(where + ".duration", "must be > 0");
            // The duration must be set before the timelines are read, because ReadKeys checks key
            // times against it.
            ReadBoneTimelines(node, anim, where);
            ReadShapeTimelines(node, anim, where);
            out_.animations_.push_back(std::move(anim));
        }
    }

    void ReadBoneTimelines(const json& node, AnimationData& anim, const std::string& where) {
        auto it = node.find("bones");
        if (it == node.end()) return;
        if (!it->is_object()) throw RigError(where + ".bones", "expected an object");
        for (auto& [boneName, props] : it->items()) {
            const std::string at = where + ".bones." + boneName;
            int bone = out_.FindBone(boneName);
            if (bone < 0) throw RigError(at, "no bone '" + boneName + "'");
            if (!props.is_object()) throw RigError(at, "expected an object");
            // Each property of a bone gets its own timeline, so rotation and scale can have keys
            // at different times.
            for (auto& [prop, keys] : props.items()) {
                Timeline line;
                line.target = bone;
                int count;
                if (prop == "rotate") {
                    line.property = Timeline::Property::Rotate;
                    // The count is how many numbers follow the time in a key: one for rotate, two
                    // for translate and scale.
                    count = 1;
                } else if (prop == "translate") {
                    line.property = Timeline::Property::Translate;
                    count = 2;
                } else if (prop == "scale") {
                    line.property = Timeline::Property::Scale;
                    count = 2;
                } else {
                    throw RigError(at + "." + prop, "unknown property (rotate, translate, scale)");
                }
                ReadKeys(keys, count, false, anim.duration, at + "." + prop, line);
                anim.timelines.push_back(std::move(line));
            }
        }
    }

    void ReadShapeTimelines(const json& node, AnimationData& anim, const std::string& where) {
        auto it = node.find("shapes");
        if (it == node.end()) return;
        if (!it->is_object()) throw RigError(where + ".shapes", "expected an object");
        for (auto& [shapeName, props] : it->items()) {
            const std::string at = where + ".shapes." + shapeName;
            int shape = out_.FindShape(shapeName);
            if (shape < 0) throw RigError(at, "no shape '" + shapeName + "'");
            if (!props.is_object()) throw RigError(at, "expected an object");
            for (auto& [prop, keys] : props.items()) {
                if (prop != "color") throw RigError(at + "." + prop, "unknown property (color)");
                Timeline line;
                line.property = Timeline::Property::Color;
                line.target = shape;
                // The count is 1 although a colour fills four values, because the key holds it as
                // a single string.
                ReadKeys(keys, 1, true, anim.duration, at + ".color", line);
                anim.timelines.push_back(std::move(line));
            }
        }
    }

    // Keys are [time, values...] with an optional trailing "stepped".
    static void ReadKeys(const json& keys, int count, bool colour, float duration,
                         const std::string& where, Timeline& line) {
        // An empty list is refused because Sample takes the first key without checking.
        if (!keys.is_array() || keys.empty()) throw RigError(where, "expected a list of keys");
        for (size_t k = 0; k < keys.size(); ++k) {
            const json& key = keys[k];
            const std::string at = where + "[" + std::to_string(k) + "]";
            // A plain key has n elements and a stepped one n + 1. For translate n is 3, so [0.5,
            // 10, 20] and [0.5, 10, 20, "stepped"] both pass. The size is compared before key[n]
            // is read, as that index must exist in a const array.
            size_t n = static_cast<size_t>(count) + 1;
            bool stepped = key.is_array() && key.size() == n + 1 && key[n] == "stepped";
            if (!key.is_array() || (key.size() != n && !stepped))
                throw RigError(at, "expected [time, " +
                                       std::string(colour ? "\"#rrggbb\"" : "value") +
                                       (count == 2 ? ", value" : "") + "]");
            Keyframe frame;
            frame.time = ReadNumber(key[0], at + "[0]");
            frame.stepped = stepped;
            // The small allowance lets a last key sit at the end despite rounding: with duration
            // 0.3333, a key at 0.33334 is accepted.
            if (frame.time < 0 || frame.time > duration + 1e-4f)
                throw RigError(at + "[0]", "time outside the animation");
            // Equal times are allowed and make a jump, since Sample uses the last key at or before
            // the asked time.
            if (!line.keys.empty() && frame.time < line.keys.back().time)
                throw RigError(at + "[0]", "keys must be in time order");
            if (colour) {
                Color c = ReadColor(key[1], at + "[1]");
                frame.values[0] = c.r, frame.values[1] = c.g, frame.values[2] = c.b,
                frame.values[3] = c.a;
            } else {
                // Only the first count values are written; the rest keep the Keyframe defaults.
                for (int v = 0; v < count; ++v)
                    frame.values[v] =
                        ReadNumber(key[v + 1], at + "[" + std::to_string(v + 1) + "]");
            }
            line.keys.push_back(frame);
        }
    }

    SkeletonData& out_;
};

// Writes all four values whatever the property, so out must have room for four. Keys must not be
// empty and must be in time order.
void Timeline::Sample(float time, float out[4]) const {
    const Keyframe* before = &keys.front();
    const Keyframe* after = nullptr;
    for (const Keyframe& k : keys) {
        if (k.time <= time) {
            before = &k;
        } else {
            after = &k;
            // With sorted keys the first later one is the neighbour, and no further key can
            // matter.
            break;
        }
    }
    // Holds a value instead of blending: after the last key there is no next one, and before the
    // first key both pointers name that same key, which would make the division below 0 / 0. A
    // stepped key holds until the next key's time.
    if (!after || before->stepped || time <= before->time || after->time <= before->time) {
        for (int i = 0; i < 4; ++i) out[i] = before->values[i];
        return;
    }
    // Plain linear blend: keys 10 at time 0 and 20 at time 2 give t = 0.25 and 12.5 at time 0.5.
    // Angles get no special care, so going from 350 to 10 passes through 180.
    float t = (time - before->time) / (after->time - before->time);
    for (int i = 0; i < 4; ++i)
        out[i] = before->values[i] + (after->values[i] - before->values[i]) * t;
}

// Returns null on failure and fills error if one was given; on success error is left untouched.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text,
                                                        const std::string& sourceName,
                                                        std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    try {
        json root = json::parse(text);
        SkeletonDataReader(*data).Read(root);
    } catch (const json::parse_error& e) {
        if (error) *error = sourceName + ": not valid JSON (" + e.what() + ")";
        return nullptr;
    } catch (const std::exception& e) {
        if (error) *error = sourceName + ": " + e.what();
        return nullptr;
    }
    if (data->name_.empty()) {
        // Default the rig's name to its file name without folder and extension.
        std::string base = sourceName.substr(sourceName.find_last_of("/\\") + 1);
        // "rigs/cat.json" becomes "cat". If ".json" is absent, rfind gives npos and the whole name
        // stays; if there is no slash, npos + 1 above wraps to 0 and nothing is cut.
        data->name_ = base.substr(0, base.rfind(".json"));
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path,
                                                           std::string* error) {
    // Binary mode hands Parse the bytes as stored, without newline translation.
    std::ifstream in(path, std::ios::binary);
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    if (!in) {
        if (error) *error = name + ": cannot open " + path;
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Parse takes a view of this temporary string, which lives until the call returns. The bare
    // file name goes along for messages and as the source of a default rig name.
    return Parse(buffer.str(), name, error);
}

// The pointer leads into this object's own list, so callers must keep the SkeletonData alive while
// they use it.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Returns the index that parents, shapes and timelines store, or -1 if there is none. While a rig
// is being read it sees only the bones stored so far, which the parent and duplicate checks depend
// on.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindShape(std::string_view name) const {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns copies in stored order, which stay valid after the rig is gone.
std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> names;
    for (const auto& a : animations_) names.push_back(a.name);
    return names;
}

}  // namespace platform
