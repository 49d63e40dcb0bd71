/*
 * Checks that a template runs its builder anew for every instance and that creation waits until
 * the builder has filled in the component.
 */
#include "platform/core/template.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors/contract.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

class Labelled : public Component {
 public:
  std::string label;
  std::string seenAtCreation;

 protected:
  // Copies the label at creation time; had this run inside AddComponent, before the builder set
  // the label, the copy would be empty.
  void OnCreate() override { seenAtCreation = label; }
};

using TemplateTest = TestSupport::EngineTest;

TEST_F(TemplateTest, InstancesAreFreshTreesWhoseCreationSeesEveryField) {
  int made = 0;
  Template<Labelled> entry([&](SceneObject& parent) -> Labelled& {
    SceneObject& object = parent.AddChild("entry");
    auto& component = object.AddComponent<Labelled>();
    component.label = "entry " + std::to_string(++made);
    return component;
  });
  SceneObject& list = engine().CreateObject("list");
  Labelled& first = entry.Instantiate(list);
  Labelled& second = entry.Instantiate(list);
  EXPECT_EQ(first.seenAtCreation, "entry 1");
  EXPECT_EQ(second.seenAtCreation, "entry 2");
  EXPECT_EQ(&list.Child(1), &second.Owner());

  // A template made without a builder has nothing to run.
  EXPECT_THROW(Template<Labelled>().Instantiate(list), ContractError);
}

}  // namespace
}  // namespace Platform
