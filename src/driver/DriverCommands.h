#pragma once
// The groups of driver commands; each Add* puts its commands into the table. Driver's constructor
// calls AddAllCommands. A new group of commands gets its own source file and one line here.
#include "driver/CommandTable.h"

namespace hunt {

void AddSceneCommands(CommandTable& table);       // load
void AddTimeCommands(CommandTable& table);        // step, frames, until, timescale
void AddReflectionCommands(CommandTable& table);  // call, field, setfield
void AddObjectCommands(CommandTable& table);      // obj
void AddFindCommands(CommandTable& table);        // find
void AddUiCommands(CommandTable& table);          // click, toggle, slider
void AddAimCommands(CommandTable& table);         // aim
void AddStoreCommands(CommandTable& table);       // get, set, has
void AddInputCommands(CommandTable& table);       // input
void AddSessionCommands(CommandTable& table);     // log, quit
void AddAppCommands(CommandTable& table);         // boot, app
void AddServiceCommands(CommandTable& table);     // events, ads, ad, config
void AddPurchaseCommands(CommandTable& table);    // iap
void AddNetCommands(CommandTable& table);         // net, web
void AddRenderCommands(CommandTable& table);      // screenshot

inline void AddAllCommands(CommandTable& table) {
  AddSceneCommands(table);
  AddTimeCommands(table);
  AddReflectionCommands(table);
  AddObjectCommands(table);
  AddFindCommands(table);
  AddUiCommands(table);
  AddAimCommands(table);
  AddStoreCommands(table);
  AddInputCommands(table);
  AddSessionCommands(table);
  AddAppCommands(table);
  AddServiceCommands(table);
  AddPurchaseCommands(table);
  AddNetCommands(table);
  AddRenderCommands(table);
}

}  // namespace hunt
