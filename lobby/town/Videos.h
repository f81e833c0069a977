#pragma once
// The town's two rewarded-video buttons (699 gold coins, 698 brass) and their cool-downs.

// Plays a video of the kind when one is available: its cool-down starts and one view is spent,
// the kind is handed to the installed listener (which keeps it for the reward) and the host is
// asked to play. With no view left nothing is asked and the listener hears -1.
void SetVideo(int kind);
// The listener of SetVideo (the frame's video callbacks); nullptr for none.
extern void (*g_OnVideoAsked)(int kind);
// The buttons: pulsing while a view is available, otherwise the cool-down under the icon.
class CLobby;
void DrawVideoButtons(CLobby& lobby);
