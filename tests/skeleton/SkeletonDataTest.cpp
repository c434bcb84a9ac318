/*
 * Parses small rigs written as JSON text and checks both what comes out and what is refused. The
 * pose tests take one two-bone arm through SkeletonData::Parse and then SkeletonPose::Evaluate at
 * chosen times, with no engine or clock involved. The refusal tests read the error text, which
 * must name the source and the exact place in the rig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"

using namespace platform;

namespace {

// An arm of two bones: the upper arm turns 90 degrees over one second and the hand slides.
const char* kArm = R"({
  "name": "arm",
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 1},
    {"name": "hand", "parent": "upper", "x": 2, "scaleX": 2}
  ],
  "shapes": [
    {"name": "palm", "bone": "hand", "circle": {"radius": 0.5}, "color": "#ff000080"},
    {"name": "sleeve", "bone": "upper", "polygon": [[0, 0], [1, 0], [1, 1]]}
  ],
  "animations": {
    "swing": {"duration": 1,
      "bones": {"upper": {"rotate": [[0, 0], [1, 90]]},
                "hand": {"translate": [[0, 0, 0], [1, 0, 4]], "scale": [[0, 1, 1], [0.5, 3, 1, "stepped"], [1, 1, 1]]}},
      "shapes": {"palm": {"color": [[0, "#000000"], [1, "#ffffff"]]}}}
  }
})";

// Compares each axis with a small tolerance, since a quarter turn in floating point leaves tiny
// remainders where the exact answer is 0.
void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

}  // namespace

TEST(SkeletonPose, SetupPoseComposesParentsBeforeChildren) {
    auto data = SkeletonData::Parse(kArm, "arm.json");
    ASSERT_TRUE(data);
    // A null animation asks for the setup pose, so the time has no effect.
    SkeletonPose pose = SkeletonPose::Evaluate(*data, nullptr, 0);
    ASSERT_EQ(pose.bones.size(), 3u);
    // The root stands at 0, the upper arm 1 along and the hand 2 further, giving x = 3. Bones keep
    // the order of the file, so index 2 is the hand.
    ExpectNear({pose.bones[2].world.x, pose.bones[2].world.y}, {3, 0});
    // The hand's own x scale of 2 stretches points in its space.
    ExpectNear(pose.bones[2].world.Apply({1, 0}), {5, 0});
    // The last two hex digits of the palm's colour are its alpha: 80 in hex is 128 of 255. Colours
    // follow the order of the shapes, and the palm is first.
    EXPECT_FLOAT_EQ(pose.shapeColors[0].a, 128 / 255.f);
}

TEST(SkeletonPose, AnimationRotatesAddsAndInterpolatesAtTime) {
    auto data = SkeletonData::Parse(kArm, "arm.json");
    ASSERT_TRUE(data);
    const AnimationData* swing = data->FindAnimation("swing");
    ASSERT_TRUE(swing);

    // Keyed translation is added to the setup position: the hand's (2, 0) plus (0, 4) is (2, 4),
    // which a quarter turn takes to (-4, 2) before the upper arm's own (1, 0) is added.
    SkeletonPose end = SkeletonPose::Evaluate(*data, swing, 1);
    // Upper arm turned 90 degrees: the hand, 2 along it and 4 up in its own frame, swings to
    // (1 - 4, 2) in the rig.
    ExpectNear({end.bones[2].world.x, end.bones[2].world.y}, {-3, 2});
    EXPECT_NEAR(end.bones[1].world.RotationDegrees(), 90, 1e-3);

    // Halfway between keys at 0 and 1, the turn is half of 90 and the colour is midway from black
    // to white.
    SkeletonPose half = SkeletonPose::Evaluate(*data, swing, 0.5f);
    EXPECT_NEAR(half.bones[1].rotation, 45, 1e-4);
    EXPECT_NEAR(half.shapeColors[0].r, 0.5f, 1e-4);
    // A stepped key holds its value until the next key.
    EXPECT_NEAR(SkeletonPose::Evaluate(*data, swing, 0.75f).bones[2].scale.x, 2 * 3, 1e-4);
    // Keyed scale multiplies the setup scale of 2. At 0.25 the key value is midway from 1 to 3, so
    // 2 * 2 = 4; at 0.75 the stepped key still gives 3, so 2 * 3 = 6.
    EXPECT_NEAR(SkeletonPose::Evaluate(*data, swing, 0.25f).bones[2].scale.x, 2 * 2, 1e-4);
    // Times past the end hold the last pose.
    EXPECT_NEAR(SkeletonPose::Evaluate(*data, swing, 7).bones[1].rotation, 90, 1e-4);
}

// One fault per rig, so that the message can only come from the rule under test. Indices in the
// messages count from 0, and rotate[1][0] means the time of the second key.
TEST(SkeletonData, MalformedRigsAreRefusedWithThePlaceNamed) {
    struct Case {
        // The message is the text expected straight after the source name; more text may follow
        // it.
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"bones": []})", "bones: a rig needs at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "bones[0].parent: no earlier bone 'b'"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name: duplicate bone 'a'"},
        {R"({"bones": [{"name": "a"}], "shapes": [{"name": "s", "bone": "arm",
             "circle": {"radius": 1}}]})",
         "shapes[0].bone: no bone 'arm'"},
        {R"({"bones": [{"name": "a"}], "shapes": [{"name": "s", "bone": "a",
             "polygon": [[0, 0], [1, 1]]}]})",
         "shapes[0].polygon: a polygon needs at least 3 points"},
        {R"({"bones": [{"name": "a"}], "shapes": [{"name": "s", "bone": "a",
             "circle": {"radius": 1}, "color": "red"}]})",
         "shapes[0].color: bad colour 'red'"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {}}})",
         "animations.x.duration: missing duration"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 0}}})",
         "animations.x.duration: must be > 0"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
             "bones": {"b": {"rotate": [[0, 1]]}}}}})",
         "animations.x.bones.b: no bone 'b'"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
             "bones": {"a": {"rotate": [[0.5, 1], [0.2, 1]]}}}}})",
         "animations.x.bones.a.rotate[1][0]: keys must be in time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
             "bones": {"a": {"rotate": [[2, 1]]}}}}})",
         "animations.x.bones.a.rotate[0][0]: time outside the animation"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
             "bones": {"a": {"translate": [[0, 1]]}}}}})",
         "animations.x.bones.a.translate[0]: expected [time, value, value]"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
             "bones": {"a": {"spin": [[0, 1]]}}}}})",
         "animations.x.bones.a.spin: unknown property"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonData::Parse(c.json, "bad.json", &error)) << c.json;
        // The name passed to Parse must lead the message, so that a bad rig can be traced to its
        // source.
        EXPECT_NE(error.find(std::string("bad.json: ") + c.message), std::string::npos)
            << "got: " << error;
    }
}

// A file that can't be opened gives an empty result and a message, the same path that malformed
// text takes, so callers need only one check.
TEST(SkeletonData, MissingFileIsReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(SkeletonData::LoadFile("/nonexistent/none.json", &error));
    EXPECT_NE(error.find("none.json: cannot open"), std::string::npos) << error;
}
