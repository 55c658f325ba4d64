// obj: the state of one object.
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/ObjectResolver.h"
#include "platform/core/GameObject.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hunt {
namespace {

// True when a panel group's alpha can reach `g`: it is part of a UI tree or a group sits on it or above.
bool UnderUi(const GameObject& g) {
  if (Canvas::Of(g)) return true;
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<CanvasGroup>()) return true;
  return false;
}

// The UI facts of `g`, each only where its component is present (the first one of its kind).
void AddUiFields(const GameObject& g, AnswerJson& f) {
  if (const Text* text = g.GetComponent<Text>()) f["text"] = text->text;
  if (const Image* image = g.GetComponent<Image>()) f["fill"] = Answer::Micro(image->fillAmount());
  if (const Toggle* toggle = g.GetComponent<Toggle>()) f["isOn"] = toggle->isOn();
  if (const Slider* slider = g.GetComponent<Slider>()) {
    f["value"] = Answer::Micro(slider->value());
    f["min"] = Answer::Micro(slider->minValue());
    f["max"] = Answer::Micro(slider->maxValue());
  }
  // The panel groups' alpha, what fades the whole panel; a Graphic's own tint is not part of it.
  if (UnderUi(g)) f["alpha"] = Answer::Micro(CanvasGroup::EffectiveAlpha(g));
  if (const Selectable* control = g.GetComponent<Selectable>()) f["interactable"] = control->IsInteractable();
}

// A checksum as 16 hex digits: JSON numbers do not hold 64 bits exactly.
std::string Hex(std::uint64_t value) { return fmt::format("{:016x}", value); }

// What a picture or a video shows, where the object has one.
void AddMediaFields(const GameObject& g, AnswerJson& f) {
  if (const RawImage* image = g.GetComponent<RawImage>()) {
    AnswerJson shown;
    shown["width"] = image->width();
    shown["height"] = image->height();
    shown["checksum"] = Hex(image->checksum());
    shown["video"] = image->video() ? AnswerJson(image->video()->gameObject().Path()) : AnswerJson(nullptr);
    f["image"] = std::move(shown);
  }
  if (const VideoPlayer* player = g.GetComponent<VideoPlayer>()) {
    AnswerJson video;
    video["url"] = player->url;
    video["prepared"] = player->isPrepared();
    video["playing"] = player->isPlaying();
    video["frame"] = player->frame();
    video["width"] = player->width();
    video["height"] = player->height();
    video["loops"] = player->loopCount();
    video["checksum"] = Hex(player->checksum());
    video["error"] = player->error();
    f["video"] = std::move(video);
  }
}

Answer Obj(Driver&, const CommandArgs& a) {
  const ObjectLookup found = ObjectResolver::FindObject(a[0]);
  if (!found.object) return Answer::Fail(found.error);
  const GameObject& g = *found.object;
  AnswerJson f;
  f["path"] = g.Path();
  f["active"] = g.activeSelf();
  f["activeInHierarchy"] = g.activeInHierarchy();
  AddUiFields(g, f);
  AddMediaFields(g, f);
  const Vector3 p = g.transform().position();
  f["position"] = AnswerJson::array({Answer::Micro(p.x), Answer::Micro(p.y), Answer::Micro(p.z)});
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddObjectCommands(CommandTable& table) { table.Add("obj", "obj <object>", 1, 1, Obj); }

}  // namespace hunt
