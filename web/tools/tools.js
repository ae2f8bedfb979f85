// The pointer's tools, and the one in use: drawing a polygon once asked
// for, dragging a corner otherwise. A new tool is a file in tools/ of the
// shape draw.js describes and a line here.
import {draw} from './draw.js';
import {drag} from './drag.js';

const TOOLS = {draw, drag};

// The tool the pointer works with now.
export const toolOf = state => (state.tool && state.tool.name === 'draw' ? draw : drag);

// The tool whose drawing is over the picture, or null.
export const drawingTool = state => (state.tool ? TOOLS[state.tool.name] : null);

export const drawing = state => !!state.tool && state.tool.name === 'draw';
