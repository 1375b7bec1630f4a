/*
 * Checks how switching objects on and off, and moving them between parents, reaches the components
 * below. Recorder components write their callbacks into a Journal, and the tests compare that
 * list, order included, after each change. Most build the same three-level tree, whose journal is
 * emptied before it is handed over. Others ask which objects and components the lookups still find
 * once part of the tree is inactive.
 */
#include "Recorder.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

namespace {
// A chain of three objects, each the parent of the next, each with a recorder named after it.
struct Tree {
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
};
Tree MakeTree(Journal& j) {
    Tree t;
    t.root = GameObject::Create("root");
    t.child = GameObject::Create("child", t.root->transform());
    t.grandchild = GameObject::Create("grandchild", t.child->transform());
    t.root->AddComponent<Recorder>(&j, "root");
    t.child->AddComponent<Recorder>(&j, "child");
    t.grandchild->AddComponent<Recorder>(&j, "grandchild");
    // Drops the calls made while the tree was built, so a test sees only what its own changes
    // cause.
    j.clear();
    return t;
}
}  // namespace

TEST(Activity, DeactivatingAParentDisablesTheWholeSubtreeOnce) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    Tree t = MakeTree(j);
    t.root->SetActive(false);
    // Parents report before their children, and each recorder reports once.
    EXPECT_EQ(j, (Journal{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    // The child's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(t.child->activeSelf());
    EXPECT_FALSE(t.child->activeInHierarchy());
    j.clear();
    t.root->SetActive(false);  // no change, no calls
    EXPECT_TRUE(j.empty());
}

TEST(Activity, ReactivatingAParentSkipsChildrenThatAreInactiveThemselves) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    Tree t = MakeTree(j);
    // The child is switched off by itself first, so turning the root back on must stop at the
    // child and leave the grandchild off too.
    t.child->SetActive(false);
    t.root->SetActive(false);
    j.clear();
    t.root->SetActive(true);
    EXPECT_EQ(j, (Journal{"root.OnEnable"}));
    EXPECT_FALSE(t.grandchild->activeInHierarchy());
    // The journal was not cleared, so the root's earlier call still leads the list; the grandchild
    // follows the child as its own flag was never off.
    t.child->SetActive(true);
    EXPECT_EQ(j, (Journal{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"}));
}

TEST(Activity, ReparentingUnderAnInactiveObjectDisables) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Recorder>(&j, "go");
    j.clear();
    // The object's own flag is not touched here: the move alone disables it, and moving it out to
    // the top level enables it again, both at once without a frame.
    go->transform()->SetParent(hidden->transform());
    EXPECT_EQ(j, (Journal{"go.OnDisable"}));
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(j, (Journal{"go.OnDisable", "go.OnEnable"}));
}

TEST(Activity, FindSeesOnlyActiveObjectsByName) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    Tree t = MakeTree(j);
    EXPECT_EQ(GameObject::Find("grandchild"), t.grandchild);
    // Only the child is switched off, yet the grandchild is no longer found: the search goes by
    // activity in the hierarchy.
    t.child->SetActive(false);
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

TEST(Activity, ComponentLookupsRespectActivity) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    Tree t = MakeTree(j);
    auto* deep = t.grandchild->GetComponent<Recorder>();
    // Both searches begin at the object itself, so its own recorder wins over one further down or
    // up.
    EXPECT_EQ(t.child->GetComponentInChildren<Recorder>(), t.child->GetComponent<Recorder>());
    EXPECT_EQ(t.grandchild->GetComponentInParent<Recorder>(), deep);
    t.grandchild->SetActive(false);
    // Root and child make 2; passing true also counts the inactive grandchild, making 3.
    EXPECT_EQ(t.root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(t.root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(t.root->GetComponent<Transform>(), t.root->transform());
}
