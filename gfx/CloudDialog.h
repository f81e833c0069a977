#pragma once
// The cloud transfer dialog over the title, the lobby or a battle: one box per transfer state
// (g_UploadDataState 1..8), and the touches that move the transfer on.

// Draws the dialog of the current state (nothing in state 0).
void DrawCloud();
// A finger down while the dialog is up. On the title only the download states answer (and only
// once the save system is ready); elsewhere the upload states do.
void TouchCloud(int x, int y, bool onTitle);
