#pragma once

// Everything the screens use from the platform layer.

#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/content_dialog.h"
#include "platform/dispatcher_queue.h"
#include "platform/dispatcher_timer.h"
#include "platform/element_vector.h"
#include "platform/events.h"
#include "platform/file_dialogs.h"
#include "platform/indicators.h"
#include "platform/markup_reader.h"
#include "platform/menus.h"
#include "platform/object.h"
#include "platform/panels.h"
#include "platform/selection_controls.h"
#include "platform/shell.h"
#include "platform/tab_view.h"
#include "platform/text_controls.h"
#include "platform/text_styling.h"
#include "platform/ui_element.h"
#include "platform/window.h"
