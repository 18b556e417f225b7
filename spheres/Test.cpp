/*
 * Start makes two writable copies of the source texture and hands them to the material. Update is
 * a timer that calls ChangeColor1, which paints the current band of rows in both copies and moves
 * the band up by one.
 */
#include "spheres/Test.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace wb {
namespace {

std::shared_ptr<Texture2D> CopyOf(const Texture2D& source) {
    auto copy = std::make_shared<Texture2D>(source.width(), source.height());
    copy->mutableData() = source.data();
    copy->filterMode = FilterMode::Point;
    return copy;
}

}  // namespace

void Test::Start() {
    if (!texx) {
        Debug::LogWarning("Test on " + gameObject()->name + ": no texture to paint (texx)");
        return;
    }
    newTex = CopyOf(*texx);
    newTex2 = CopyOf(*texx);
    mWidth = texx->width();
    mHeight = texx->height();
    newTex->Apply();
    if (auto* renderer = gameObject()->GetComponent<Renderer>(); renderer && renderer->material()) {
        renderer->material()->SetTexture("_SecondTexture", newTex);
        renderer->material()->SetTexture("_ThirdTexture", newTex2);
    }
    // With height 8 the band starts at yy = -4, yyy = -3. The last row painted is 2, because the
    // next band has yyy = 4 and ChangeColor1 returns.
    yy = -mHeight / 2;
    yyy = yy + 1;
}

void Test::Update() {
    time += Time::deltaTime;
    if (time < kRowSeconds) return;
    ChangeColor1();
    // Resetting to zero drops any overshoot, so a long frame still paints a single row.
    time = 0;
}

void Test::ChangeColor1() {
    if (!newTex || yyy >= mHeight / 2) return;
    const Color white(1, 1, 1, 1), green(0, 1, 0, 1);
    for (int x = -mWidth / 2; x <= mWidth / 2 - 1; ++x)
        for (int y = yy; y < yyy; ++y) {
            newTex->SetPixel(x, y, white);
            newTex2->SetPixel(x, y, green);
        }
    yy = yyy;
    yyy = yyy + 1;
    newTex->Apply();
    newTex2->Apply();
}

void Test::Reflect(ComponentTypeBuilder<Test>& t) {
    t.Field("texx", &Test::texx).Field("a", &Test::a);
}

}  // namespace wb
