#ifdef GL_ES
precision highp float;
varying lowp vec4 v_color;
varying highp vec2 v_texcoord0;
#else
varying vec4 v_color;
varying vec2 v_texcoord0;
#endif
uniform mat4 u_matrix_mvp;
uniform vec2 u_scale_tex0;
attribute vec3 a_position;
attribute vec4 a_color;
attribute vec2 a_texcoord;
void main()
{
    v_color = a_color;
    v_texcoord0 = a_texcoord * u_scale_tex0;
    gl_Position = vec4(a_position, 1.0) * u_matrix_mvp;
}
