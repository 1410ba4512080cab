// The open pull-down menu, painted over the main screen.
#pragma once

void RenderPullDown();
