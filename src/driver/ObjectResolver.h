#pragma once
// How driver commands name objects and the fields and operations on them.
//
//  <object>  "/Probe/Child" or "Probe/Child"  a path from a root (a leading '/' forces a path even
//                                             without a further slash);
//            "Child"                          a bare name that must match exactly one object;
//            "DriverProbe.child", "DriverProbe.markers[1]"
//                                             an object held in a field of a registered single instance.
//  <target>  "DriverProbe.count"              the member of the registered single instance of the class;
//            "Probe/Child/Marker:DriverMarker.index"
//                                             the member of the component of that class on the <object>.
// Objects waiting for destruction are never found; inactive ones are.
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class GameObject;
class Object;
struct TypeInfo;

struct ObjectLookup {
  GameObject* object = nullptr;
  std::string error;  // one sentence when object is null
};

struct TargetLookup {
  Object* holder = nullptr;       // the single instance or the component
  const TypeInfo* type = nullptr;  // its class's reflection entry
  std::string member;             // the field or operation name, as written
  std::string error;              // one sentence when holder is null
};

class ObjectResolver {
 public:
  // The object an <object> address names [null with an error sentence when none, or when a bare name
  // matches several objects: the sentence then lists their paths].
  static ObjectLookup FindObject(std::string_view address);
  // The holder and class a <target> address names; the member itself is not checked here.
  static TargetLookup FindTarget(std::string_view address);
  // Every object of the loaded scenes and then of the DontDestroyOnLoad scene, in creation order,
  // inactive ones included and those waiting for destruction left out.
  static std::vector<GameObject*> AllObjects();
};

}  // namespace hunt
